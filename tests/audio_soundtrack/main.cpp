// test_soundtrack [folder]: checks the sound files in the folder (by default the repository's
// lib/).

#include <gtest/gtest.h>

#include "audio_soundtrack/measure.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (argc > 1) {
        sound_folder = argv[1];
    }
    return RUN_ALL_TESTS();
}

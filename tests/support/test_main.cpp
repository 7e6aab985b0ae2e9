/*
 * Keeps one list of reset functions and, through a GoogleTest listener, runs them in order of
 * registration as each test starts.
 */
#include "support/test_main.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<void (*)()>& resets() {
    // Built on first use, so a registration made during another file's static initialisation finds
    // a live list.
    static std::vector<void (*)()> registered;
    return registered;
}

class BeforeEachCase : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        for (const auto reset : resets()) {
            reset();
        }
    }
};

}  // namespace

bool run_before_each_case(void (*reset)()) {
    resets().push_back(reset);
    return true;
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new BeforeEachCase);
    return RUN_ALL_TESTS();
}

#pragma once
// A fresh, empty folder under the system's temporary folder, on every platform the tests run on.

#include <filesystem>
#include <string_view>

// Creates a folder named `prefix` and a random suffix that did not exist before.
std::filesystem::path make_temp_folder(std::string_view prefix);

// The test's working folder for as long as it lives: a fresh temporary folder, removed (with
// anything left in it) afterwards; the previous working folder comes back.
class WorkInTempFolder {
  public:
    explicit WorkInTempFolder(std::string_view prefix);
    ~WorkInTempFolder();
    WorkInTempFolder(const WorkInTempFolder&) = delete;
    WorkInTempFolder& operator=(const WorkInTempFolder&) = delete;

    const std::filesystem::path& folder() const { return folder_; }

  private:
    std::filesystem::path home_;
    std::filesystem::path folder_;
};

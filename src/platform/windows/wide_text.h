#pragma once
// The game's texts are UTF-8; Windows names files and folders in UTF-16.

#include <string>

// UTF-16 of a UTF-8 text; empty when the text is empty or not valid UTF-8.
std::wstring wide_text(const std::string& utf8);
// UTF-8 of a UTF-16 text; empty for a null or empty text.
std::string utf8_text(const wchar_t* wide);
// The full path of the running program (its .exe); empty when Windows cannot tell.
std::wstring program_path();

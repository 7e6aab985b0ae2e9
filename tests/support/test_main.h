#pragma once
// The main of every test program (support/test_main.cpp): GoogleTest's, with the resets that the
// program's support registers run before each case.

// Registers `reset` to run before every case of the program; returns true, so that a support
// file can register from the initialiser of a namespace-scope constant.
bool run_before_each_case(void (*reset)());

/*
 * Hands the command line to brenvaldo::run and returns its exit code.
 */
#include "platform/run.hpp"

int main(int argc, char** argv) { return brenvaldo::run(argc, argv); }

#include "platform/run.hpp"

int main() { return brenvaldo::run(); }

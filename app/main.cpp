/*
 * Passes the command line and playInWindow to runCli and returns its result.
 */
#include "app/cli.h"
#include "app/window_play.h"

int main(int argc, char** argv) { return rc::runCli(argc, argv, &rc::playInWindow); }

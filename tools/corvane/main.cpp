// corvane: the program on the desktop, with GTK windows and a WebKitGTK
// web view.

#include "app/program_main.h"

int main(int argc, char** argv) { return app::CorvaneMain(argc, argv); }

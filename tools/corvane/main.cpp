// corvane: the program on the desktop, with GTK windows and a WebKitGTK
// web view.

#include "app/program_main.h"
#include "platform/backend.h"
#include "platform/gtk/gtk_backend.h"

int main(int argc, char** argv) {
  platform::InstallBackend(gtk_backend::Backend());
  return app::CorvaneMain(argc, argv);
}

// What a GTK file manager shows for a file: its content type guessed by
// GIO from the name, that type's icon (g_content_type_get_icon), and the
// file that the icon theme picks for it at a size.
//
//   file_icon_lookup THEME SIZE NAME   prints the type and the picked file,
//                                      one a line ("none" when nothing fits)
//
// A program of its own, as GLib reads the desktop's data folders once per
// process.

#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: file_icon_lookup THEME SIZE NAME\n", stderr);
    return 64;
  }
  gboolean uncertain = FALSE;
  gchar* type = g_content_type_guess(argv[3], nullptr, 0, &uncertain);
  GIcon* icon = g_content_type_get_icon(type);
  GtkIconTheme* theme = gtk_icon_theme_new();
  gtk_icon_theme_set_custom_theme(theme, argv[1]);
  const gchar* const* names = g_themed_icon_get_names(G_THEMED_ICON(icon));
  GtkIconInfo* info = gtk_icon_theme_choose_icon(theme, const_cast<const gchar**>(names), std::atoi(argv[2]),
                                                 static_cast<GtkIconLookupFlags>(0));
  std::printf("%s\n%s\n", type, info != nullptr ? gtk_icon_info_get_filename(info) : "none");
  if (info != nullptr) g_object_unref(info);
  g_object_unref(theme);
  g_object_unref(icon);
  g_free(type);
  return 0;
}

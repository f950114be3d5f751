#pragma once
// A request for a package's MIDI file, answered with the sound it makes
// (platform/sound/midi_sound.h), made on a thread of its own so that the
// window thread goes on meanwhile. A file that makes no sound, or a build
// without the synthesiser, fails the request, as a file the engine cannot
// play fails.

#include "platform/os/read_only_file.h"
#include "platform/web/reply.h"
// After the system's types: GLib's TRUE and FALSE are macros.
#include <webkit2/webkit2.h>

namespace gtk_backend {

void RespondWithMidiSound(WebKitURISchemeRequest* request, const web::Reply& reply, os::ReadOnlyFile file);

}  // namespace gtk_backend

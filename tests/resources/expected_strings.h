/*
 * Holds the reference wording for the resource tests: 72 rows, nine ids in each of eight
 * languages, and a lookup that returns one row as wide text. The rows are constants, so tests can
 * look them up in any order and share nothing that changes. A lookup converts only the row it
 * returns and leaves the placeholder in the text; the message box tests put their own value in its
 * place before they compare.
 */
#pragma once
// The program's texts as the tests expect them, written out independently of
// the string tables: UTF-8 bytes, every byte outside ASCII as an octal
// escape, "\n" a line feed. Trailing blanks are part of the texts.

#include <string>

#include "platform/os/text.h"
#include "platform/win_types.h"

namespace resources_test {

// Language and id together form the key of a row. The type is an aggregate without constructors,
// which lets the table be filled from plain braces at compile time. The braces go by position, so
// reordering the members or putting a new one between them would break the rows.
struct ExpectedString {
  // A Windows language id, such as 1031 for German or 1033 for English. It has the same type as
  // the lookup's parameter, so the two compare without conversion; the largest value in the table,
  // 2052, fits easily into the 16 bits of a WORD.
  WORD language;
  // Runs from 128 to 136 within each language block. The same id therefore appears in eight rows
  // and selects a text only together with the language.
  UINT id;
  // Points at a string literal, which lives as long as the program, so a row owns nothing and
  // copying it is cheap. The terminating zero is the only mark of the length, so a text cannot
  // contain a zero byte itself.
  const char* utf8;
};

// An octal escape ends after three digits, so a letter may follow directly: in "d\303\255a" the
// bytes are C3 AD and then 'a', while a hexadecimal escape would swallow that 'a' as a digit.
// Adjacent literals are joined after their escapes are read, so a line break may fall inside a
// character or even between '%' and 'i', as in the Japanese row 130. Id 130 has one %i, ids 131,
// 132, 133 and 136 have one %s, the rest have none. Word order moves the placeholder, so users
// have to search for it.
inline constexpr ExpectedString kExpectedStrings[] = {
    {1031, 128, "Corvane"},
    {1031, 129, "Corvane"},
    {1031, 130,
     "Das Macromedia Flash %i Plugin wird ben\303\266tigt, um diese Software ausf\303\274hren zu "
     "k\303\266nnen.\n\nWollen Sie es von der Macromedia Website aus installieren?"},
    {1031, 131, "Die mvk Datei %s kann nicht ge\303\266ffnet werden."},
    {1031, 132, "Das Verzeichnis %s kann nicht erstellt werden."},
    {1031, 133, "Es k\303\266nnnen keine Dateien nach %s extrahiert werden."},
    {1031, 134, "Die Einstellungen von Corvane k\303\266nnen nicht geladen werden."},
    {1031, 135, "Bitte warten Sie, bis das Macromedia Flash Plugin auf Ihrem Computer installiert ist."},
    {1031, 136, "Corvane mu\303\237 mit der Version %s aktualisiert werden."},
    {1033, 128, "Corvane"},
    {1033, 129, "Corvane"},
    {1033, 130,
     "Macromedia Flash %i plugin is required to run this software.\n\nDo you want to install it from Macromedia's web "
     "site?"},
    {1033, 131, "Cannot open the mvk file %s"},
    {1033, 132, "Cannot create the directory %s"},
    {1033, 133, "Cannot extract files in %s"},
    {1033, 134, "Cannot retrieve the Corvane settings"},
    {1033, 135, "Please wait while the Macromedia Flash plugin is installed on your computer."},
    {1033, 136, "Corvane must be updated to version %s."},
    {1034, 128, "Corvane"},
    {1034, 129, "Corvane"},
    {1034, 130,
     "El %i plugin de Macromedia Flash es necesario para ejecutar este programa.\n\nQuiere instalarlo desde la pagina "
     "web de Macromedia Flash?"},
    {1034, 131, "No se puede abrir el archivo mvk %s"},
    {1034, 132, "No se puede creat el directorio %s"},
    {1034, 133, "No se pueden extraer archivos de %s"},
    {1034, 134, "No se puede recuperar los ajustes del Corvane"},
    {1034, 135, "Por favor espere mientras el plugin de Macromedia Flash se instala en su ordenador."},
    {1034, 136, "Corvane se debe poner al d\303\255a con la versi\303\263n %s."},
    {1036, 128, "Corvane"},
    {1036, 129, "Corvane"},
    {1036, 130,
     "Vous devez avoir le plugin Macromedia Flash %i pour ouvrir l'application.\n\nVoulez-vous l'installer \303\240 "
     "partir du site de Macromedia ?"},
    {1036, 131, "Impossible d'ouvrir le fichier mvk %s"},
    {1036, 132, "Impossible de cr\303\251er le r\303\251pertoire %s"},
    {1036, 133, "Impossible d'extraire les fichiers dans le r\303\251pertoire %s"},
    {1036, 134, "Impossible de lire les param\303\250tres du Corvane"},
    {1036, 135, "Veuillez patienter pendant pendant l'installation du plugin Macromedia Flash sur votre ordinateur."},
    {1036, 136, "Corvane doit \303\252tre mis \303\240 jour avec la version %s."},
    {1040, 128, "Corvane"},
    {1040, 129, "Corvane"},
    {1040, 130,
     "Il plugin Macromedia Flash %i \303\251 richiesto per eseguire questo software.\n\nDesidera installarlo dal sito "
     "web di Macromedia?"},
    {1040, 131, "Non posso aprire il file mvk %s"},
    {1040, 132, "Non posso creare la directory %s"},
    {1040, 133, "Non posso estrarre i file in %s"},
    {1040, 134, "Non posso recuperare le impostazioni del Corvane"},
    {1040, 135, "Pazienti per favore durante l'installazione del Flash Macromedia plugin sul suo computer."},
    {1040, 136, "Corvane deve essere aggiornato con la versione %s."},
    {1041, 128, "Corvane"},
    {1041, 129, "Corvane"},
    {1041, 130,
     "\343\201\223\343\201\256\343\203\227\343\203\255\343\202\260\343\203\251\343\203\240\343\202\222\351\201\213\347"
     "\224\250\343\201\231\343\202\213\343\201\237\343\202\201\343\201\253\343\201\257Macromedia "
     "Flash\343\201\256%"
     "i\343\203\227\343\203\251\343\202\260\343\202\244\343\203\263\343\201\214\345\277\205\350\246\201\343\201\247\343"
     "\201\231\343\200\202\n\nMacromedia\343\201\256\343\202\246\343\202\247\343\203\226\343\202\265\343\202\244\343"
     "\203\210\343\201\213\343\202\211\343\202\244\343\203\263\343\202\271\343\203\210\343\203\274\343\203\253\343\201"
     "\227\343\201\276\343\201\231\343\201\213\357\274\237"},
    {1041, 131,
     "%s "
     "mvk\343\203\225\343\202\241\343\202\244\343\203\253\343\202\222\351\226\213\343\201\221\343\201\276\343\201\233"
     "\343\202\223\343\200\202"},
    {1041, 132,
     "%s "
     "\343\203\207\343\202\243\343\203\254\343\202\257\343\203\210\343\203\252\343\202\222\344\275\234\346\210\220\343"
     "\201\247\343\201\215\343\201\276\343\201\233\343\202\223\343\200\202"},
    {1041, 133,
     "%s "
     "\343\201\213\343\202\211\343\203\225\343\202\241\343\202\244\343\203\253\343\201\256\343\202\250\343\202\257\343"
     "\202\271\343\203\210\343\203\251\343\202\257\343\203\210\343\201\214\343\201\247\343\201\215\343\201\276\343\201"
     "\233\343\202\223\343\200\202"},
    {1041, 134,
     "Corvane\343\201\256\350\250\255\345\256\232\343\201\214\345\276\251\345\205\203\343\201\247\343\201\215\343\201"
     "\276\343\201\233\343\202\223\343\200\202"},
    {1041, 135,
     "\343\202\263\343\203\263\343\203\224\343\203\245\343\203\274\343\202\277\343\201\253Macromedia "
     "Flash\343\201\256\343\203\227\343\203\251\343\202\260\343\202\244\343\203\263\343\201\214\343\202\244\343\203\263"
     "\343\202\271\343\203\210\343\203\274\343\203\253\343\201\225\343\202\214\343\202\213\343\201\276\343\201\247\343"
     "\201\212\345\276\205\343\201\241\343\201\217\343\201\240\343\201\225\343\201\204\343\200\202"},
    {1041, 136,
     "Corvane\343\201\257\347\211\210%s "
     "\343\201\253\346\233\264\346\226\260\343\201\225\343\202\214\343\201\252\343\201\221\343\202\214\343\201\260\343"
     "\201\252\343\202\211\343\201\252\343\201\204\343\200\202"},
    {1042, 128, "Corvane"},
    {1042, 129, "Corvane"},
    {1042, 130,
     "\355\225\264\353\213\271 \354\206\214\355\224\204\355\212\270\354\233\250\354\226\264\352\260\200 "
     "\353\217\231\354\236\221\355\225\230\352\270\260 \354\234\204\355\225\264\354\204\234\353\212\224 Macromedia "
     "Flash %i \355\224\214\353\237\254\352\267\270\354\235\270\354\235\264 "
     "\355\225\204\354\232\224\355\225\251\353\213\210\353\213\244.\n\n\354\247\200\352\270\210 "
     "\354\204\244\354\271\230 \355\225\230\354\213\234\352\262\240\354\212\265\353\213\210\352\271\214?"},
    {1042, 131,
     "%s mvk \355\214\214\354\235\274\354\235\204 \354\227\264 \354\210\230 "
     "\354\227\206\354\212\265\353\213\210\353\213\244"},
    {1042, 132,
     "%s \353\224\224\353\240\211\355\206\240\353\246\254\353\245\274 \353\247\214\353\223\244 \354\210\230 "
     "\354\227\206\354\212\265\353\213\210\353\213\244"},
    {1042, 133,
     "%s \354\227\220\354\204\234 \355\214\214\354\235\274\353\223\244\354\235\204 "
     "\354\266\224\354\266\234\355\225\240 \354\210\230 \354\227\206\354\212\265\353\213\210\353\213\244"},
    {1042, 134,
     "Corvane \354\204\244\354\240\225\354\235\204 \353\263\265\352\265\254\355\225\240 \354\210\230 "
     "\354\227\206\354\212\265\353\213\210\353\213\244"},
    {1042, 135,
     "\354\273\264\355\223\250\355\204\260 \354\213\234\354\212\244\355\205\234\354\227\220 Macromedia Flash "
     "\355\224\214\353\237\254\352\267\270\354\235\270\354\235\264 \354\204\244\354\271\230\353\220\230\353\212\224 "
     "\353\217\231\354\225\210 \354\236\240\354\213\234 \352\270\260\353\213\244\353\240\244 "
     "\354\243\274\354\213\234\352\270\260 \353\260\224\353\236\215\353\213\210\353\213\244."},
    {1042, 136,
     "Corvane\352\260\200 %s \353\262\204\354\240\204\354\234\274\353\241\234 "
     "\354\227\205\353\215\260\354\235\264\355\212\270 \353\220\230\354\226\264\354\225\274 "
     "\355\225\251\353\213\210\353\213\244."},
    {2052, 128, "Corvane"},
    {2052, 129, "Corvane"},
    {2052, 130,
     "\350\277\220\350\241\214\346\255\244\350\275\257\344\273\266\346\227\266\357\274\214\351\234\200\350\246\201Macro"
     "media Flash %i \346\217\222\344\273\266\343\200\202\n\n\346\202\250\346\204\277\346\204\217\344\273\216 "
     "Macromedia\347\275\221\347\253\231\344\270\212\344\270\213\350\275\275\345\256\211\350\243\205\346\255\244\350"
     "\275\257\344\273\266\345\220\227? "},
    {2052, 131, "\346\227\240\346\263\225\346\211\223\345\274\200mvk\346\226\207\344\273\266 %s"},
    {2052, 132, "\346\227\240\346\263\225\345\210\233\345\273\272\347\233\256\345\275\225 %s "},
    {2052, 133, "\346\227\240\346\263\225\344\273\216 %s \344\270\255\346\212\275\345\217\226\346\226\207\344\273\266"},
    {2052, 134, "\346\227\240\346\263\225\346\211\276\345\233\236Ostrelle Viewer\350\256\276\347\275\256"},
    {2052, 135,
     "\346\255\243\345\234\250\346\202\250\347\232\204\347\224\265\350\204\221\344\270\212\345\256\211\350\243\205Macro"
     "media Flash \346\217\222\344\273\266\357\274\214\350\257\267\347\255\211\345\276\205\343\200\202"},
    {2052, 136, "Corvane \345\277\205\351\241\273\345\215\207\347\272\247\345\210\260 %s. "},
};

// The expected text of string `id` in `language` as wide text; empty when
// the table above has none.
inline std::wstring ExpectedText(WORD language, UINT id) {
  // A plain scan in table order, short enough at 72 rows to need no index. The first match wins,
  // so a second row with the same language and id would never be reached. The reference avoids
  // copying each row.
  for (const ExpectedString& entry : kExpectedStrings) {
    // Both parts of the key have to match. For 1033 and 131 the scan passes the nine German rows
    // and three English ones and returns at the thirteenth row. The conversion runs anew on each
    // call and the caller gets its own string, which it may edit, as the message box tests do when
    // they replace the placeholder.
    if (entry.language == language && entry.id == id) return os::FromUtf8(entry.utf8);
  }
  // Reached for a language outside the eight, such as 1049, or an id outside 128 to 136. Nothing
  // is reported here: a mistyped key shows up only as a mismatch where the caller compares, with
  // an empty expected text.
  return {};
}

}  // namespace resources_test

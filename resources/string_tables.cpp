// The string tables of the eight languages. The texts 128 to 136 are
// exactly the program's own, typos and trailing blanks included; "\n" is
// one line feed. The texts from 160 on are ours, written for each
// language.
// This file is UTF-8 (the compiler's default input character set, and the
// build says so explicitly).

#include <algorithm>
#include <array>

#include "resources/resource_ids.h"
#include "resources/string_table.h"

namespace res {
namespace {

// What the list in resource_ids.h demands of one table entry: the ID that must stand at that
// position and the conversions its text must carry. Only the compile-time checks below use it; the
// lookups at the end of the file do not.
struct StringSpec {
  UINT id;
  std::string_view placeholders;
};

// Turns one line of the list into one initializer and drops the name, since the checks compare
// numbers. For example, the line for string 166 becomes StringSpec{166, "si"} and a comma, which
// an initializer list also allows after its last element.
#define CORVANE_STRING_SPEC(name, id, placeholders) StringSpec{id, placeholders},
// Keeps the list's order, because MatchesStringIds compares by position. A line added to the list
// therefore stops the build until every table has the new entry in the same place: a string
// numbered between 136 and 160, for instance, belongs right after kIdsNeedsUpdate in each table.
constexpr StringSpec kStringSpecs[] = {CORVANE_STRING_IDS(CORVANE_STRING_SPEC)};
#undef CORVANE_STRING_SPEC

// Whether `text` has exactly the conversions the list names for it, in that
// order, and no other percent sign, so that no text can take an argument it
// is not given or take the arguments in another order.
constexpr bool CarriesOnly(std::wstring_view text, std::string_view placeholders) {
  // Both the number of conversions matched so far and the index of the placeholder expected next.
  // It never passes placeholders.size(), since a further percent sign returns false before the
  // count is raised.
  std::size_t conversions = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != L'%') continue;
    // The order of the tests matters. The first catches one conversion too many and keeps
    // placeholders[conversions] in range; the second catches a percent sign that ends the text and
    // keeps text[i + 1] in range; only then are the letters compared. As the character directly
    // after the sign must be the placeholder's letter, "%%", "%5i" and "%ls" are refused too,
    // although FormatText accepts them. A text that needs a literal percent sign would need a
    // change here first.
    if (conversions == placeholders.size() || i + 1 == text.size() ||
        text[i + 1] != static_cast<wchar_t>(placeholders[conversions])) {
      return false;
    }
    ++conversions;
    // Steps over the letter just matched; the loop's own ++i then moves on. In the Spanish text
    // "El %i plugin" the sign is at index 3 and the letter at 4, so the search continues at index
    // 5 with conversions at 1.
    ++i;
  }
  // Catches too few conversions, which the loop cannot see. With "ss", a text that has a single %s
  // leaves the loop with conversions at 1, and 1 == 2 gives false. With "" the result is true
  // exactly when the text holds no percent sign.
  return conversions == placeholders.size();
}

// A table matches when it has every ID of the list, at the list's position,
// each with a non-empty text that carries its placeholders.
template <std::size_t N>
constexpr bool MatchesStringIds(const StringEntry (&table)[N]) {
  // The count goes first because the loop indexes both arrays with the same i. It also stops a
  // table that leaves out the last strings or carries extra ones at its end, where the positions
  // both have could still match.
  if (N != std::size(kStringSpecs)) return false;
  for (std::size_t i = 0; i < N; ++i) {
    // Comparing IDs by position finds a missing, repeated or swapped entry, as the list has each
    // ID once: if a table had 161 before 160, the test at i = 9 would compare 161 with 160 and
    // fail. Refusing empty texts lets callers of FindString take an empty result for an unknown
    // ID.
    if (table[i].id != kStringSpecs[i].id || table[i].text.empty()) return false;
    // Ties the tables to the formatter. FormatText hands out arguments in order, so a translation
    // of string 166 that named the line before the document would give a text to %i and a number
    // to %s, and both conversions would give nothing.
    if (!CarriesOnly(table[i].text, kStringSpecs[i].placeholders)) return false;
  }
  return true;
}

// Strings 128 and 129 are the product name in every language.
constexpr std::wstring_view kProductName = L"Corvane";

// German (1031).
constexpr StringEntry kGerman[] = {
    {kIdsProductName, kProductName},
    {kIdsCaption, kProductName},
    {kIdsFlashRequired,
     L"Das Macromedia Flash %i Plugin wird benötigt, um diese Software ausführen zu können.\n\nWollen Sie es von der "
     L"Macromedia Website aus installieren?"},
    {kIdsCannotOpenPackage, L"Die mvk Datei %s kann nicht geöffnet werden."},
    {kIdsCannotCreateDirectory, L"Das Verzeichnis %s kann nicht erstellt werden."},
    {kIdsCannotExtract, L"Es könnnen keine Dateien nach %s extrahiert werden."},
    {kIdsCannotReadSettings, L"Die Einstellungen von Corvane können nicht geladen werden."},
    {kIdsWaitForInstall, L"Bitte warten Sie, bis das Macromedia Flash Plugin auf Ihrem Computer installiert ist."},
    {kIdsNeedsUpdate, L"Corvane muß mit der Version %s aktualisiert werden."},
    {kIdsCauseNotPackage, L"Die Datei ist kein Paket: %s"},
    {kIdsCauseEntryDamaged, L"Der Eintrag %s ist beschädigt: %s"},
    {kIdsCauseEntryNotWritten, L"Der Eintrag %s kann nicht geschrieben werden: %s"},
    {kIdsCauseEntryNotExtracted, L"Der Eintrag %s kann nicht extrahiert werden."},
    {kIdsCauseSettingsMissing, L"Das Paket enthält kein Einstellungsdokument %s."},
    {kIdsCauseSettingsUnreadable, L"Das Einstellungsdokument %s kann nicht gelesen werden: %s"},
    {kIdsCauseSettingsNotXml, L"Das Einstellungsdokument %s ist kein wohlgeformtes XML (Zeile %i)."},
    {kIdsCauseSettingsNoElement, L"Im Einstellungsdokument %s fehlt das Element %s."},
    {kIdsCauseEntryPageNotPlain,
     L"Das Einstellungsdokument %s nennt als Startseite %s, was kein einfacher Dateiname ist."},
    {kIdsMissingPageTitle, L"Seite nicht gefunden"},
    {kIdsMissingPageText, L"Die Startseite %s ist nicht in diesem Paket enthalten."},
    {kIdsUsage,
     L"Aufruf: corvane PAKET\nZeigt das Inhaltspaket PAKET (eine .mvk-Datei) in einem Fenster an.\n\n  --help     "
     L"diese Hilfe anzeigen und beenden\n  --version  die Version anzeigen und beenden\n\nDie ganze Befehlszeile ist "
     L"der Pfad des Pakets."},
    {kIdsPageDialogCaption, L"Meldung der Seite"},
    {kIdsButtonOk, L"OK"},
    {kIdsButtonCancel, L"Abbrechen"},
    {kIdsNoMoreDialogs, L"Diese Seite keine weiteren Dialoge öffnen lassen"},
    {kIdsPageBusy, L"Ein Skript dieser Seite verhindert, dass sie reagiert."},
    {kIdsPageBusyChoices,
     L"Sie können das Skript beenden, Corvane beenden oder warten, bis die Seite wieder reagiert."},
    {kIdsButtonStopScript, L"Skript beenden"},
    {kIdsButtonEndProgram, L"Corvane beenden"},
    {kIdsButtonWait, L"Warten"},
    {kIdsStoppedPageTitle, L"Die Seite wurde angehalten"},
    {kIdsStoppedPageText,
     L"Ein Skript hat verhindert, dass die Seite reagiert, und wurde beendet. Schließen Sie das Fenster, um Corvane zu "
     L"beenden."},
};
// The compiler evaluates this, so a mistake in the table stops the build and costs nothing at run
// time. The check sees letters, not meaning: in an "ss" text such as string 161 it cannot tell the
// entry's name from the reader's words, so a translation must keep the order given in
// resource_ids.h.
static_assert(MatchesStringIds(kGerman), "the German table does not match the string list");

// English (1033).
constexpr StringEntry kEnglish[] = {
    {kIdsProductName, kProductName},
    {kIdsCaption, kProductName},
    {kIdsFlashRequired,
     L"Macromedia Flash %i plugin is required to run this software.\n\nDo you want to install it from Macromedia's web "
     L"site?"},
    {kIdsCannotOpenPackage, L"Cannot open the mvk file %s"},
    {kIdsCannotCreateDirectory, L"Cannot create the directory %s"},
    {kIdsCannotExtract, L"Cannot extract files in %s"},
    {kIdsCannotReadSettings, L"Cannot retrieve the Corvane settings"},
    {kIdsWaitForInstall, L"Please wait while the Macromedia Flash plugin is installed on your computer."},
    {kIdsNeedsUpdate, L"Corvane must be updated to version %s."},
    {kIdsCauseNotPackage, L"The file is not a package: %s"},
    {kIdsCauseEntryDamaged, L"The entry %s is damaged: %s"},
    {kIdsCauseEntryNotWritten, L"The entry %s cannot be written: %s"},
    {kIdsCauseEntryNotExtracted, L"The entry %s cannot be extracted."},
    {kIdsCauseSettingsMissing, L"The package has no settings document %s."},
    {kIdsCauseSettingsUnreadable, L"The settings document %s cannot be read: %s"},
    {kIdsCauseSettingsNotXml, L"The settings document %s is not well-formed XML (line %i)."},
    {kIdsCauseSettingsNoElement, L"The settings document %s has no element %s."},
    {kIdsCauseEntryPageNotPlain, L"The settings document %s names the entry page %s, which is not a plain file name."},
    {kIdsMissingPageTitle, L"Page not found"},
    {kIdsMissingPageText, L"The entry page %s is not in this package."},
    {kIdsUsage,
     L"Usage: corvane PACKAGE\nShows the content package PACKAGE (a .mvk file) in a window.\n\n  --help     show this "
     L"help and exit\n  --version  show the version and exit\n\nThe whole command line is the package's path."},
    {kIdsPageDialogCaption, L"Message from the page"},
    {kIdsButtonOk, L"OK"},
    {kIdsButtonCancel, L"Cancel"},
    {kIdsNoMoreDialogs, L"Prevent this page from creating more dialogs"},
    {kIdsPageBusy, L"A script on this page keeps it from answering."},
    {kIdsPageBusyChoices, L"You can stop the script, end Corvane, or wait for the page to answer again."},
    {kIdsButtonStopScript, L"Stop the script"},
    {kIdsButtonEndProgram, L"End Corvane"},
    {kIdsButtonWait, L"Wait"},
    {kIdsStoppedPageTitle, L"The page was stopped"},
    {kIdsStoppedPageText, L"A script kept the page from answering and was stopped. Close the window to end Corvane."},
};
// FindStringTable also returns this table for a language that has none of its own, so these texts
// reach users whose locale names none of the eight languages. A string added here alone does not
// build; the list and the other tables have to follow in the same change.
static_assert(MatchesStringIds(kEnglish), "the English table does not match the string list");

// Spanish (1034).
constexpr StringEntry kSpanish[] = {
    {kIdsProductName, kProductName},
    {kIdsCaption, kProductName},
    {kIdsFlashRequired,
     L"El %i plugin de Macromedia Flash es necesario para ejecutar este programa.\n\nQuiere instalarlo desde la pagina "
     L"web de Macromedia Flash?"},
    {kIdsCannotOpenPackage, L"No se puede abrir el archivo mvk %s"},
    {kIdsCannotCreateDirectory, L"No se puede creat el directorio %s"},
    {kIdsCannotExtract, L"No se pueden extraer archivos de %s"},
    {kIdsCannotReadSettings, L"No se puede recuperar los ajustes del Corvane"},
    {kIdsWaitForInstall, L"Por favor espere mientras el plugin de Macromedia Flash se instala en su ordenador."},
    {kIdsNeedsUpdate, L"Corvane se debe poner al día con la versión %s."},
    {kIdsCauseNotPackage, L"El archivo no es un paquete: %s"},
    {kIdsCauseEntryDamaged, L"La entrada %s está dañada: %s"},
    {kIdsCauseEntryNotWritten, L"No se puede escribir la entrada %s: %s"},
    {kIdsCauseEntryNotExtracted, L"No se puede extraer la entrada %s."},
    {kIdsCauseSettingsMissing, L"El paquete no contiene el documento de ajustes %s."},
    {kIdsCauseSettingsUnreadable, L"No se puede leer el documento de ajustes %s: %s"},
    {kIdsCauseSettingsNotXml, L"El documento de ajustes %s no es XML bien formado (línea %i)."},
    {kIdsCauseSettingsNoElement, L"Al documento de ajustes %s le falta el elemento %s."},
    {kIdsCauseEntryPageNotPlain,
     L"El documento de ajustes %s indica como página inicial %s, que no es un nombre de archivo simple."},
    {kIdsMissingPageTitle, L"Página no encontrada"},
    {kIdsMissingPageText, L"La página inicial %s no está en este paquete."},
    {kIdsUsage,
     L"Uso: corvane PAQUETE\nMuestra el paquete de contenido PAQUETE (un archivo .mvk) en una ventana.\n\n  --help     "
     L"muestra esta ayuda y termina\n  --version  muestra la versión y termina\n\nToda la línea de órdenes es la ruta "
     L"del paquete."},
    {kIdsPageDialogCaption, L"Mensaje de la página"},
    {kIdsButtonOk, L"Aceptar"},
    {kIdsButtonCancel, L"Cancelar"},
    {kIdsNoMoreDialogs, L"Impedir que esta página abra más cuadros de diálogo"},
    {kIdsPageBusy, L"Un script de esta página impide que responda."},
    {kIdsPageBusyChoices, L"Puede detener el script, cerrar Corvane o esperar a que la página vuelva a responder."},
    {kIdsButtonStopScript, L"Detener el script"},
    {kIdsButtonEndProgram, L"Cerrar Corvane"},
    {kIdsButtonWait, L"Esperar"},
    {kIdsStoppedPageTitle, L"La página se ha detenido"},
    {kIdsStoppedPageText,
     L"Un script impedía que la página respondiera y se ha detenido. Cierre la ventana para salir de Corvane."},
};
// A conversion may stand anywhere in its sentence: string 130 has its %i near the start here, but
// after "Macromedia Flash" in English. Only the order among several conversions is fixed, so a
// sentence that reads better with the second value first has to be reworded.
static_assert(MatchesStringIds(kSpanish), "the Spanish table does not match the string list");

// French (1036).
constexpr StringEntry kFrench[] = {
    {kIdsProductName, kProductName},
    {kIdsCaption, kProductName},
    {kIdsFlashRequired,
     L"Vous devez avoir le plugin Macromedia Flash %i pour ouvrir l'application.\n\nVoulez-vous l'installer à partir "
     L"du site de Macromedia ?"},
    {kIdsCannotOpenPackage, L"Impossible d'ouvrir le fichier mvk %s"},
    {kIdsCannotCreateDirectory, L"Impossible de créer le répertoire %s"},
    {kIdsCannotExtract, L"Impossible d'extraire les fichiers dans le répertoire %s"},
    {kIdsCannotReadSettings, L"Impossible de lire les paramètres du Corvane"},
    {kIdsWaitForInstall,
     L"Veuillez patienter pendant pendant l'installation du plugin Macromedia Flash sur votre ordinateur."},
    {kIdsNeedsUpdate, L"Corvane doit être mis à jour avec la version %s."},
    {kIdsCauseNotPackage, L"Le fichier n'est pas un paquet : %s"},
    {kIdsCauseEntryDamaged, L"L'entrée %s est endommagée : %s"},
    {kIdsCauseEntryNotWritten, L"Impossible d'écrire l'entrée %s : %s"},
    {kIdsCauseEntryNotExtracted, L"Impossible d'extraire l'entrée %s."},
    {kIdsCauseSettingsMissing, L"Le paquet ne contient pas le document de paramètres %s."},
    {kIdsCauseSettingsUnreadable, L"Impossible de lire le document de paramètres %s : %s"},
    {kIdsCauseSettingsNotXml, L"Le document de paramètres %s n'est pas du XML bien formé (ligne %i)."},
    {kIdsCauseSettingsNoElement, L"Le document de paramètres %s n'a pas d'élément %s."},
    {kIdsCauseEntryPageNotPlain,
     L"Le document de paramètres %s indique la page d'accueil %s, qui n'est pas un simple nom de fichier."},
    {kIdsMissingPageTitle, L"Page introuvable"},
    {kIdsMissingPageText, L"La page d'accueil %s ne se trouve pas dans ce paquet."},
    {kIdsUsage,
     L"Usage : corvane PAQUET\nAffiche le paquet de contenu PAQUET (un fichier .mvk) dans une fenêtre.\n\n  --help     "
     L"affiche cette aide et quitte\n  --version  affiche la version et quitte\n\nToute la ligne de commande est le "
     L"chemin du paquet."},
    {kIdsPageDialogCaption, L"Message de la page"},
    {kIdsButtonOk, L"OK"},
    {kIdsButtonCancel, L"Annuler"},
    {kIdsNoMoreDialogs, L"Empêcher cette page d'ouvrir d'autres boîtes de dialogue"},
    {kIdsPageBusy, L"Un script de cette page l'empêche de répondre."},
    {kIdsPageBusyChoices,
     L"Vous pouvez arrêter le script, quitter Corvane ou attendre que la page réponde de nouveau."},
    {kIdsButtonStopScript, L"Arrêter le script"},
    {kIdsButtonEndProgram, L"Quitter Corvane"},
    {kIdsButtonWait, L"Attendre"},
    {kIdsStoppedPageTitle, L"La page a été arrêtée"},
    {kIdsStoppedPageText,
     L"Un script empêchait la page de répondre ; il a été arrêté. Fermez la fenêtre pour quitter Corvane."},
};
// Long texts are split into adjacent literals, which the compiler joins before the view is built,
// so the check sees one text per entry wherever the source line breaks. A comma between two pieces
// would make a third initializer, which StringEntry with its two members does not accept.
static_assert(MatchesStringIds(kFrench), "the French table does not match the string list");

// Italian (1040).
constexpr StringEntry kItalian[] = {
    {kIdsProductName, kProductName},
    {kIdsCaption, kProductName},
    {kIdsFlashRequired,
     L"Il plugin Macromedia Flash %i é richiesto per eseguire questo software.\n\nDesidera installarlo dal sito web di "
     L"Macromedia?"},
    {kIdsCannotOpenPackage, L"Non posso aprire il file mvk %s"},
    {kIdsCannotCreateDirectory, L"Non posso creare la directory %s"},
    {kIdsCannotExtract, L"Non posso estrarre i file in %s"},
    {kIdsCannotReadSettings, L"Non posso recuperare le impostazioni del Corvane"},
    {kIdsWaitForInstall, L"Pazienti per favore durante l'installazione del Flash Macromedia plugin sul suo computer."},
    {kIdsNeedsUpdate, L"Corvane deve essere aggiornato con la versione %s."},
    {kIdsCauseNotPackage, L"Il file non è un pacchetto: %s"},
    {kIdsCauseEntryDamaged, L"La voce %s è danneggiata: %s"},
    {kIdsCauseEntryNotWritten, L"Impossibile scrivere la voce %s: %s"},
    {kIdsCauseEntryNotExtracted, L"Impossibile estrarre la voce %s."},
    {kIdsCauseSettingsMissing, L"Il pacchetto non contiene il documento delle impostazioni %s."},
    {kIdsCauseSettingsUnreadable, L"Impossibile leggere il documento delle impostazioni %s: %s"},
    {kIdsCauseSettingsNotXml, L"Il documento delle impostazioni %s non è XML ben formato (riga %i)."},
    {kIdsCauseSettingsNoElement, L"Nel documento delle impostazioni %s manca l'elemento %s."},
    {kIdsCauseEntryPageNotPlain,
     L"Il documento delle impostazioni %s indica come pagina iniziale %s, che non è un semplice nome di file."},
    {kIdsMissingPageTitle, L"Pagina non trovata"},
    {kIdsMissingPageText, L"La pagina iniziale %s non è presente in questo pacchetto."},
    {kIdsUsage,
     L"Uso: corvane PACCHETTO\nMostra il pacchetto di contenuti PACCHETTO (un file .mvk) in una finestra.\n\n  --help  "
     L"   mostra questo aiuto ed esce\n  --version  mostra la versione ed esce\n\nL'intera riga di comando è il "
     L"percorso del pacchetto."},
    {kIdsPageDialogCaption, L"Messaggio dalla pagina"},
    {kIdsButtonOk, L"OK"},
    {kIdsButtonCancel, L"Annulla"},
    {kIdsNoMoreDialogs, L"Impedisci a questa pagina di aprire altre finestre di dialogo"},
    {kIdsPageBusy, L"Uno script di questa pagina le impedisce di rispondere."},
    {kIdsPageBusyChoices,
     L"Puoi interrompere lo script, chiudere Corvane o attendere che la pagina risponda di nuovo."},
    {kIdsButtonStopScript, L"Interrompi lo script"},
    {kIdsButtonEndProgram, L"Chiudi Corvane"},
    {kIdsButtonWait, L"Attendi"},
    {kIdsStoppedPageTitle, L"La pagina è stata interrotta"},
    {kIdsStoppedPageText,
     L"Uno script impediva alla pagina di rispondere ed è stato interrotto. Chiudi la finestra per uscire da Corvane."},
};
// String 171 lines up its two options with blanks, and here the run after --help is divided
// between two literals: two blanks end the first and three begin the next, the same five as in the
// other tables. The check does not look at blanks, so an edit near that break must keep their sum.
static_assert(MatchesStringIds(kItalian), "the Italian table does not match the string list");

// Japanese (1041).
constexpr StringEntry kJapanese[] = {
    {kIdsProductName, kProductName},
    {kIdsCaption, kProductName},
    {kIdsFlashRequired,
     L"このプログラムを運用するためにはMacromedia "
     L"Flashの%iプラグインが必要です。\n\nMacromediaのウェブサイトからインストールしますか？"},
    {kIdsCannotOpenPackage, L"%s mvkファイルを開けません。"},
    {kIdsCannotCreateDirectory, L"%s ディレクトリを作成できません。"},
    {kIdsCannotExtract, L"%s からファイルのエクストラクトができません。"},
    {kIdsCannotReadSettings, L"Corvaneの設定が復元できません。"},
    {kIdsWaitForInstall, L"コンピュータにMacromedia Flashのプラグインがインストールされるまでお待ちください。"},
    {kIdsNeedsUpdate, L"Corvaneは版%s に更新されなければならない。"},
    {kIdsCauseNotPackage, L"このファイルはパッケージではありません：%s"},
    {kIdsCauseEntryDamaged, L"エントリ %s が壊れています：%s"},
    {kIdsCauseEntryNotWritten, L"エントリ %s を書き込めません：%s"},
    {kIdsCauseEntryNotExtracted, L"エントリ %s を展開できません。"},
    {kIdsCauseSettingsMissing, L"パッケージに設定ファイル %s がありません。"},
    {kIdsCauseSettingsUnreadable, L"設定ファイル %s を読み込めません：%s"},
    {kIdsCauseSettingsNotXml, L"設定ファイル %s は正しい形式の XML ではありません（%i 行目）。"},
    {kIdsCauseSettingsNoElement, L"設定ファイル %s に要素 %s がありません。"},
    {kIdsCauseEntryPageNotPlain, L"設定ファイル %s が指定する開始ページ %s は、単純なファイル名ではありません。"},
    {kIdsMissingPageTitle, L"ページが見つかりません"},
    {kIdsMissingPageText, L"開始ページ %s がこのパッケージにありません。"},
    {kIdsUsage,
     L"使い方: corvane パッケージ\nコンテンツパッケージ（.mvk ファイル）をウィンドウに表示します。\n\n  --help     "
     L"このヘルプを表示して終了します\n  --version  "
     L"バージョンを表示して終了します\n\nコマンドライン全体がパッケージのパスになります。"},
    {kIdsPageDialogCaption, L"ページからのメッセージ"},
    {kIdsButtonOk, L"OK"},
    {kIdsButtonCancel, L"キャンセル"},
    {kIdsNoMoreDialogs, L"このページでこれ以上ダイアログを表示しない"},
    {kIdsPageBusy, L"このページのスクリプトが原因で、ページが応答していません。"},
    {kIdsPageBusyChoices, L"スクリプトを停止するか、Corvaneを終了するか、ページが再び応答するまで待つことができます。"},
    {kIdsButtonStopScript, L"スクリプトを停止"},
    {kIdsButtonEndProgram, L"Corvaneを終了"},
    {kIdsButtonWait, L"待機"},
    {kIdsStoppedPageTitle, L"ページは停止されました"},
    {kIdsStoppedPageText,
     L"スクリプトが原因でページが応答しなくなったため、スクリプトを停止しました。Corvaneを終了するにはウィンドウを閉じ"
     L"てください。"},
};
// Japanese word order puts the conversion first in some texts, such as 131 and 132, where the
// percent sign is at index 0; CarriesOnly starts there and matches it like any other. In string
// 168 the document still comes before the entry page, because the arguments are passed in that
// order.
static_assert(MatchesStringIds(kJapanese), "the Japanese table does not match the string list");

// Korean (1042).
constexpr StringEntry kKorean[] = {
    {kIdsProductName, kProductName},
    {kIdsCaption, kProductName},
    {kIdsFlashRequired,
     L"해당 소프트웨어가 동작하기 위해서는 Macromedia Flash %i 플러그인이 필요합니다.\n\n지금 설치 하시겠습니까?"},
    {kIdsCannotOpenPackage, L"%s mvk 파일을 열 수 없습니다"},
    {kIdsCannotCreateDirectory, L"%s 디렉토리를 만들 수 없습니다"},
    {kIdsCannotExtract, L"%s 에서 파일들을 추출할 수 없습니다"},
    {kIdsCannotReadSettings, L"Corvane 설정을 복구할 수 없습니다"},
    {kIdsWaitForInstall, L"컴퓨터 시스템에 Macromedia Flash 플러그인이 설치되는 동안 잠시 기다려 주시기 바랍니다."},
    {kIdsNeedsUpdate, L"Corvane가 %s 버전으로 업데이트 되어야 합니다."},
    {kIdsCauseNotPackage, L"이 파일은 패키지가 아닙니다: %s"},
    {kIdsCauseEntryDamaged, L"항목 %s이(가) 손상되었습니다: %s"},
    {kIdsCauseEntryNotWritten, L"항목 %s을(를) 쓸 수 없습니다: %s"},
    {kIdsCauseEntryNotExtracted, L"항목 %s을(를) 추출할 수 없습니다."},
    {kIdsCauseSettingsMissing, L"패키지에 설정 문서 %s이(가) 없습니다."},
    {kIdsCauseSettingsUnreadable, L"설정 문서 %s을(를) 읽을 수 없습니다: %s"},
    {kIdsCauseSettingsNotXml, L"설정 문서 %s은(는) 올바른 형식의 XML이 아닙니다(%i번째 줄)."},
    {kIdsCauseSettingsNoElement, L"설정 문서 %s에 %s 요소가 없습니다."},
    {kIdsCauseEntryPageNotPlain, L"설정 문서 %s에 지정된 시작 페이지 %s은(는) 단순한 파일 이름이 아닙니다."},
    {kIdsMissingPageTitle, L"페이지를 찾을 수 없습니다"},
    {kIdsMissingPageText, L"시작 페이지 %s이(가) 이 패키지에 없습니다."},
    {kIdsUsage,
     L"사용법: corvane 패키지\n콘텐츠 패키지(.mvk 파일)를 창에 표시합니다.\n\n  --help     이 도움말을 표시하고 "
     L"종료합니다\n  --version  버전을 표시하고 종료합니다\n\n명령줄 전체가 패키지의 경로입니다."},
    {kIdsPageDialogCaption, L"페이지 메시지"},
    {kIdsButtonOk, L"확인"},
    {kIdsButtonCancel, L"취소"},
    {kIdsNoMoreDialogs, L"이 페이지에서 더 이상 대화 상자를 만들지 않음"},
    {kIdsPageBusy, L"이 페이지의 스크립트 때문에 페이지가 응답하지 않습니다."},
    {kIdsPageBusyChoices,
     L"스크립트를 중지하거나, Corvane을 종료하거나, 페이지가 다시 응답할 때까지 기다릴 수 있습니다."},
    {kIdsButtonStopScript, L"스크립트 중지"},
    {kIdsButtonEndProgram, L"Corvane 종료"},
    {kIdsButtonWait, L"기다리기"},
    {kIdsStoppedPageTitle, L"페이지가 중지되었습니다"},
    {kIdsStoppedPageText,
     L"스크립트 때문에 페이지가 응답하지 않아 스크립트를 중지했습니다. Corvane을 종료하려면 창을 닫으십시오."},
};
// Particles follow many conversions here without a blank, as in "%s을(를)" or "%i번째". That works
// because both CarriesOnly and ReadConversion take the letter as the end of the conversion and
// leave what follows as plain text.
static_assert(MatchesStringIds(kKorean), "the Korean table does not match the string list");

// Chinese (2052).
// Texts 130, 132 and 136 end with one blank.
constexpr StringEntry kChinese[] = {
    {kIdsProductName, kProductName},
    {kIdsCaption, kProductName},
    {kIdsFlashRequired, L"运行此软件时，需要Macromedia Flash %i 插件。\n\n您愿意从 Macromedia网站上下载安装此软件吗? "},
    {kIdsCannotOpenPackage, L"无法打开mvk文件 %s"},
    {kIdsCannotCreateDirectory, L"无法创建目录 %s "},
    {kIdsCannotExtract, L"无法从 %s 中抽取文件"},
    {kIdsCannotReadSettings, L"无法找回Ostrelle Viewer设置"},
    {kIdsWaitForInstall, L"正在您的电脑上安装Macromedia Flash 插件，请等待。"},
    {kIdsNeedsUpdate, L"Corvane 必须升级到 %s. "},
    {kIdsCauseNotPackage, L"该文件不是程序包：%s"},
    {kIdsCauseEntryDamaged, L"条目 %s 已损坏：%s"},
    {kIdsCauseEntryNotWritten, L"无法写入条目 %s：%s"},
    {kIdsCauseEntryNotExtracted, L"无法解压条目 %s。"},
    {kIdsCauseSettingsMissing, L"程序包中没有设置文档 %s。"},
    {kIdsCauseSettingsUnreadable, L"无法读取设置文档 %s：%s"},
    {kIdsCauseSettingsNotXml, L"设置文档 %s 不是格式正确的 XML（第 %i 行）。"},
    {kIdsCauseSettingsNoElement, L"设置文档 %s 缺少元素 %s。"},
    {kIdsCauseEntryPageNotPlain, L"设置文档 %s 指定的起始页 %s 不是简单的文件名。"},
    {kIdsMissingPageTitle, L"找不到页面"},
    {kIdsMissingPageText, L"此程序包中没有起始页 %s。"},
    {kIdsUsage,
     L"用法：corvane 程序包\n在窗口中显示内容程序包（.mvk 文件）。\n\n  --help     显示此帮助并退出\n  --version  "
     L"显示版本并退出\n\n整个命令行即为程序包的路径。"},
    {kIdsPageDialogCaption, L"来自网页的消息"},
    {kIdsButtonOk, L"确定"},
    {kIdsButtonCancel, L"取消"},
    {kIdsNoMoreDialogs, L"禁止此页面再显示对话框"},
    {kIdsPageBusy, L"此页面上的脚本使页面无响应。"},
    {kIdsPageBusyChoices, L"您可以停止脚本、退出 Corvane，或等待页面恢复响应。"},
    {kIdsButtonStopScript, L"停止脚本"},
    {kIdsButtonEndProgram, L"退出 Corvane"},
    {kIdsButtonWait, L"等待"},
    {kIdsStoppedPageTitle, L"页面已停止"},
    {kIdsStoppedPageText, L"脚本使页面无响应，已被停止。关闭窗口即可退出 Corvane。"},
};
// When the language comes from the locale, this table serves simplified Chinese only:
// LanguageOfLocaleName gives 2052 for "zh_CN" and 0 for "zh_TW", which leads to English unless a
// later value names a language. Blanks at the end of a text are ordinary characters; neither this
// check nor the lookup trims them.
static_assert(MatchesStringIds(kChinese), "the Chinese table does not match the string list");

// Pairs each language with its array. A StringTable holds a span, so no entries are copied; the
// arrays are at namespace scope and live as long as the program, which lets FindString return
// views into them. The checks above do not know which language a text is in, so a new line here
// needs the right constant beside the right array.
constexpr std::array kTables = {
    StringTable{kLangGerman, kGerman}, StringTable{kLangEnglish, kEnglish}, StringTable{kLangSpanish, kSpanish},
    StringTable{kLangFrench, kFrench}, StringTable{kLangItalian, kItalian}, StringTable{kLangJapanese, kJapanese},
    StringTable{kLangKorean, kKorean}, StringTable{kLangChinese, kChinese},
};
// Both sides are 8. A language added to kLanguages without a table would pass IsResourceLanguage
// and still load English; this stops the build first. It compares only the counts, so the
// constants in the two lists have to be kept alike by hand.
static_assert(kTables.size() == kLanguages.size(), "one string table per language");

}  // namespace

// Compares the whole identifier, not just the primary language, so 2055 (de-CH) gets the English
// table although there is a German one. The locale route does not meet that case, since
// LanguageOfLocaleName turns "de_CH" into 1031; it concerns identifiers from elsewhere, such as
// one given to SetThreadUILanguage.
const StringTable& FindStringTable(LANGID language) {
  const auto found = std::find_if(kTables.begin(), kTables.end(),
                                  [language](const StringTable& table) { return table.language == language; });
  if (found != kTables.end()) return *found;
  // Dereferenced without a test for end(), which relies on kTables having its kLangEnglish line;
  // without that line this would be undefined for each unknown language, 0 included. Searching by
  // language instead of using a fixed index leaves the order of kTables free.
  return *std::find_if(kTables.begin(), kTables.end(),
                       [](const StringTable& table) { return table.language == kLangEnglish; });
}

// The fall-back works on the whole table, not on one string: an ID that the chosen table lacks is
// not looked up in English. The static_asserts give all tables the same IDs, so an ID missing from
// one is missing from every one.
std::wstring_view FindString(UINT id, LANGID language) {
  const StringTable& table = FindStringTable(language);
  // Searches by ID because IDs and positions differ: the numbers jump from 136 to 160, so string
  // 160 is at index 9, not 32. IDs within a table are distinct, so the first match is the only
  // one.
  const auto found = std::find_if(table.entries.begin(), table.entries.end(),
                                  [id](const StringEntry& entry) { return entry.id == id; });
  // The view points at the characters of a literal, so the caller need not copy them to keep them.
  return found != table.entries.end() ? found->text : std::wstring_view();
}

}  // namespace res

# The texts of the desktop entry, the MIME type and the AppStream component,
# in the eight languages of the program's string tables. The program's name
# is "Corvane" in every one of them (string 128), so it has no translations.
# Keys are the desktop's language codes; English is the untranslated text.
set(corvane_text_languages de es fr it ja ko zh_CN)

# What the program does: the entry's Comment, the component's summary.
set(corvane_summary       "Present interactive content packages")
set(corvane_summary_de    "Interaktive Inhaltspakete vorführen")
set(corvane_summary_es    "Presentar paquetes de contenido interactivo")
set(corvane_summary_fr    "Présenter des paquets de contenu interactif")
set(corvane_summary_it    "Presentare pacchetti di contenuti interattivi")
set(corvane_summary_ja    "対話型コンテンツのパッケージを表示")
set(corvane_summary_ko    "대화형 콘텐츠 패키지 표시")
set(corvane_summary_zh_CN "展示交互式内容包")

# What kind of program it is: the entry's GenericName.
set(corvane_kind          "Content Package Viewer")
set(corvane_kind_de       "Betrachter für Inhaltspakete")
set(corvane_kind_es       "Visor de paquetes de contenido")
set(corvane_kind_fr       "Visionneuse de paquets de contenu")
set(corvane_kind_it       "Visualizzatore di pacchetti di contenuti")
set(corvane_kind_ja       "コンテンツパッケージビューア")
set(corvane_kind_ko       "콘텐츠 패키지 뷰어")
set(corvane_kind_zh_CN    "内容包查看器")

# A package file, as the file manager names its type.
set(corvane_package       "Corvane package")
set(corvane_package_de    "Corvane-Paket")
set(corvane_package_es    "Paquete de Corvane")
set(corvane_package_fr    "Paquet Corvane")
set(corvane_package_it    "Pacchetto Corvane")
set(corvane_package_ja    "Corvane パッケージ")
set(corvane_package_ko    "Corvane 패키지")
set(corvane_package_zh_CN "Corvane 内容包")

# corvane_localized(OUT TEXT FORMAT): for each language, FORMAT with
# @lang@ and @text@ replaced, on lines of their own. The texts hold none of
# the characters that XML or desktop entries escape.
function(corvane_localized out text format)
  set(lines "")
  foreach(lang IN LISTS corvane_text_languages)
    string(REPLACE "@lang@" "${lang}" line "${format}")
    string(REPLACE "@text@" "${corvane_${text}_${lang}}" line "${line}")
    string(APPEND lines "\n${line}")
  endforeach()
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

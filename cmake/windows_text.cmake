# A text file as Notepad reads it on every Windows: UTF-8 with a byte-order
# mark and CR LF line ends, with the typographic characters that groff
# writes (hyphens, minus signs, quotes, dashes) as their plain forms.
#   cmake -DSOURCE=README.md -DTEXT=README.txt -P windows_text.cmake
#   cmake -DGROFF=groff -DSOURCE=x.1 -DTEXT=x.txt -P windows_text.cmake
# With GROFF, SOURCE is a manual page, rendered as text without
# hyphenation, escape sequences or overstriking first.
if(GROFF)
  execute_process(
    COMMAND ${GROFF} -k -man -rHY=0 -Tutf8 -P-c -P-b -P-o -P-u ${SOURCE}
    OUTPUT_VARIABLE text
    COMMAND_ERROR_IS_FATAL ANY)
else()
  file(READ ${SOURCE} text)
endif()
foreach(pair IN ITEMS "‐;-" "‑;-" "−;-" "–;-" "—;--" "‘;'" "’;'" "“;\"" "”;\"" "·;*")
  list(GET pair 0 from)
  list(GET pair 1 to)
  string(REPLACE "${from}" "${to}" text "${text}")
endforeach()
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
string(ASCII 239 187 191 bom)
file(WRITE ${TEXT} "${bom}${text}")

# A manual page as plain UTF-8 text, with no escape sequences and no
# overstriking, for a system without `man`: cmake -DGROFF=... -DPAGE=x.1
# -DTEXT=x.txt -P man_to_text.cmake
execute_process(
  COMMAND ${GROFF} -k -man -Tutf8 -P-c -P-b -P-o -P-u ${PAGE}
  OUTPUT_FILE ${TEXT}
  COMMAND_ERROR_IS_FATAL ANY)

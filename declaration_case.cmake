include(/work/main/tests/declaration/../../cmake/declaration.cmake)
sortdemo_parse_declaration(sort sort KIND array SORT s.cc MANUAL s.1 DIALOGUE d.txt VALUES 99 0 ORDER ascending MOST 500 SUMMARY_RU x TESTS t.cc SCREENS r.cc)

# Module table, page base, caption bar and prompt dialog.
lumo_add_test(tst_errortext SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_errortext.cpp LIBS lumocore)

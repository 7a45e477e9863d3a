# Module table, page base, caption bar and prompt dialog.
lumo_add_test(tst_errortext SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_errortext.cpp LIBS lumocore)
if(TARGET lumotestkit)
    foreach(name tst_moduletable tst_pageframe tst_lumodialog)
        lumo_add_test(${name} SOURCES ${CMAKE_CURRENT_LIST_DIR}/${name}.cpp
                      LIBS lumotrade simcounter lumotestkit GUI)
    endforeach()
endif()

# Module table, page base, caption bar and prompt dialog.
foreach(name tst_errortext tst_endpointmessage)
    lumo_add_test(${name} SOURCES ${CMAKE_CURRENT_LIST_DIR}/${name}.cpp LIBS lumocore)
endforeach()
if(TARGET lumotestkit)
    foreach(name tst_moduletable tst_pageframe tst_lumodialog tst_counterrequest)
        lumo_add_test(${name} SOURCES ${CMAKE_CURRENT_LIST_DIR}/${name}.cpp
                      LIBS lumotrade simcounter lumotestkit GUI)
    endforeach()
    # Every module id against a counter whose texts carry markup.
    lumo_add_test(tst_outsidetexts SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_outsidetexts.cpp
                  LIBS lumotrade simcounter lumotestkit GUI TIMEOUT 240)
endif()

# History query pages: their rows, fees and month steps (no display), and
# the pages against the scripted counter.
lumo_add_test(tst_historyrows SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_historyrows.cpp LIBS lumocore)
if(TARGET lumotestkit)
    lumo_add_test(tst_historypages SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_historypages.cpp
                  LIBS lumotrade simcounter lumotestkit GUI)
endif()

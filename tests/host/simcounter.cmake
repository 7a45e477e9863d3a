# Tests of the simulated counter (no widgets).
lumo_add_test(tst_simcounter SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_simcounter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SimAsk.h ${CMAKE_CURRENT_LIST_DIR}/SimAsk.cpp LIBS simcounter)
lumo_add_test(tst_simworld SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_simworld.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SimAsk.h ${CMAKE_CURRENT_LIST_DIR}/SimAsk.cpp LIBS simcounter)

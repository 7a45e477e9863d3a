# Quote panel rules, the order part's element information and help addresses.
lumo_add_test(tst_quoterules SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_quoterules.cpp LIBS lumocore)
target_include_directories(tst_quoterules PRIVATE ${CMAKE_SOURCE_DIR}/platform/nuqtrade)
if(TARGET lumotestkit)
    foreach(name tst_hqpk tst_replacementcost)
        lumo_add_test(${name} SOURCES ${CMAKE_CURRENT_LIST_DIR}/${name}.cpp
                      LIBS lumotrade simcounter lumotestkit GUI)
    endforeach()
endif()
if(TARGET lumotestkit)
    lumo_add_test(tst_wtandhqmodule SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_wtandhqmodule.cpp
                  LIBS lumotrade simcounter lumotestkit GUI)
endif()
# The order form's designer texts, straight from the form class the library
# generates.
lumo_add_test(tst_wtmoduletexts SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_wtmoduletexts.cpp LIBS lumotrade)
target_include_directories(tst_wtmoduletexts PRIVATE ${CMAKE_BINARY_DIR}/lumotrade_autogen/include)

# The new-share page and its batch panel against the scripted counter.
if(TARGET lumotestkit)
    foreach(name tst_newstock tst_newstockwidget)
        lumo_add_test(${name} SOURCES ${CMAKE_CURRENT_LIST_DIR}/${name}.cpp
                      LIBS lumotrade simcounter lumotestkit GUI)
    endforeach()
endif()

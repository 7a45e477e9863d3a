foreach(name funccodes funcformats stocklist funcfiles requestflow stocklistcache localtext)
    lumo_add_test(tst_${name}
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_${name}.cpp
        LIBS lumocore)
endforeach()
# The code search is compared over the demo's stock lists.
target_compile_definitions(tst_stocklist PRIVATE LUMO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")

# Encoders for the test of the password helpers: the stand-in next to the
# test binaries and two broken ones in folders of their own.
foreach(kind nofunction empty)
    add_library(tst_mothwax_${kind} MODULE ${CMAKE_CURRENT_LIST_DIR}/mothwax_stub.cpp)
    set_target_properties(tst_mothwax_${kind} PROPERTIES
        PREFIX "lib" OUTPUT_NAME mothwax1 CXX_VISIBILITY_PRESET hidden
        LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/mothwax-${kind})
    add_dependencies(tst_funcfiles tst_mothwax_${kind})
endforeach()
target_compile_definitions(tst_mothwax_empty PRIVATE STUB_EMPTY_ANSWER)
add_dependencies(tst_funcfiles mothwax1)

# The helpers on the application home and the export of a table widget.
lumo_add_test(tst_funchome
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_funchome.cpp
    LIBS lumotrade lumotestkit GUI)

# Sums that stop at the edge of their type.
lumo_add_test(tst_saturatingadd SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_saturatingadd.cpp LIBS lumocore)

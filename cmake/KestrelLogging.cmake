# kestrel_logging_category(<target> HEADER <name> IDENTIFIER <identifier> CATEGORY <category>)
# Declares an area's one logging category: <name>.h, included only inside the area, declares
# kestrel::<identifier>. Debug output is off and warnings are on until QT_LOGGING_RULES says otherwise
# ("kestrel.network.debug=true").
function(kestrel_logging_category target)
    cmake_parse_arguments(arg "" "HEADER;IDENTIFIER;CATEGORY" "" ${ARGN})
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/logging)
    set(IDENTIFIER ${arg_IDENTIFIER})
    set(CATEGORY ${arg_CATEGORY})
    set(HEADER ${arg_HEADER})
    configure_file(${PROJECT_SOURCE_DIR}/cmake/logging_category.h.in ${dir}/${arg_HEADER}.h @ONLY)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/logging_category.cpp.in ${dir}/${arg_HEADER}.cpp @ONLY)
    target_sources(${target} PRIVATE ${dir}/${arg_HEADER}.h ${dir}/${arg_HEADER}.cpp)
    target_include_directories(${target} PRIVATE ${dir})
endfunction()

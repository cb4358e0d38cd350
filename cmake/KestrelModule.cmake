# kestrel_add_module(NAME <name> [URI <Kestrel.Area>] [USES <module>...] [LIBRARIES <target>...]
#                    [QML_IMPORTS <QML module>...] SOURCES <file>... [QML_FILES <file>...] [RESOURCES <file>...])
# Makes the static library kestrel_<name> of one area under src/ and, with a URI, its QML module (the plugin
# kestrel_<name>plugin, in ${KESTREL_QML_DIR}). USES names the modules of ours it uses: it links their
# libraries and lists their QML modules as its QML dependencies. LIBRARIES are the other libraries it links
# (Qt, QCoro), QML_IMPORTS the other QML modules it imports (QtQuick, QtQuick.Controls). A module can only use
# the modules declared before it, so the order of src/CMakeLists.txt is an order without cycles.
#
# Every module is also written to ${KESTREL_MODULE_DECLARATIONS}, which cmake/check_layers.cmake reads to check
# that each C++ include and QML import of ours is of a module the user declares.
set(KESTREL_MODULE_DECLARATIONS ${CMAKE_BINARY_DIR}/kestrel_modules.cmake)
file(WRITE ${KESTREL_MODULE_DECLARATIONS}
    "# Written by kestrel_add_module when configuring: the modules under src/, their files and what they use.\n")

function(kestrel_add_module)
    cmake_parse_arguments(arg "" "NAME;URI" "USES;LIBRARIES;QML_IMPORTS;SOURCES;QML_FILES;RESOURCES" ${ARGN})
    if(NOT arg_NAME OR NOT arg_SOURCES OR arg_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "kestrel_add_module: NAME and SOURCES are required (unknown: ${arg_UNPARSED_ARGUMENTS})")
    endif()
    set(target kestrel_${arg_NAME})

    set(qml_dependencies ${arg_QML_IMPORTS})
    get_property(declared GLOBAL PROPERTY KESTREL_MODULES)
    foreach(used IN LISTS arg_USES)
        if(NOT used IN_LIST declared)
            message(FATAL_ERROR "Module ${arg_NAME} uses ${used}, which is not declared before it in src/CMakeLists.txt")
        endif()
        get_property(used_uri GLOBAL PROPERTY KESTREL_MODULE_${used})
        if(used_uri)
            list(APPEND qml_dependencies ${used_uri})
        endif()
    endforeach()

    if(arg_URI)
        string(REPLACE "." "/" uri_path ${arg_URI})
        qt_add_library(${target} STATIC)
        qt_add_qml_module(${target}
            URI ${arg_URI}
            VERSION 1.0
            RESOURCE_PREFIX /qt/qml
            OUTPUT_DIRECTORY ${KESTREL_QML_DIR}/${uri_path}
            DEPENDENCIES ${qml_dependencies}
            SOURCES ${arg_SOURCES}
            QML_FILES ${arg_QML_FILES}
            RESOURCES ${arg_RESOURCES})
        set_property(GLOBAL APPEND PROPERTY KESTREL_QML_MODULE_TARGETS ${target} ${target}plugin)
    else()
        add_library(${target} STATIC ${arg_SOURCES})
    endif()
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    list(TRANSFORM arg_USES PREPEND kestrel_ OUTPUT_VARIABLE used_targets)
    target_link_libraries(${target} PUBLIC ${used_targets} ${arg_LIBRARIES})
    set_property(GLOBAL APPEND PROPERTY KESTREL_MODULES ${arg_NAME})
    set_property(GLOBAL PROPERTY KESTREL_MODULE_${arg_NAME} "${arg_URI}")

    file(RELATIVE_PATH dir ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
    set(files ${arg_SOURCES} ${arg_QML_FILES})
    list(TRANSFORM files PREPEND ${dir}/)
    file(APPEND ${KESTREL_MODULE_DECLARATIONS}
        "list(APPEND modules ${arg_NAME})\n"
        "set(module_${arg_NAME}_dir ${dir})\n"
        "set(module_${arg_NAME}_uri \"${arg_URI}\")\n"
        "set(module_${arg_NAME}_uses \"${arg_USES}\")\n"
        "set(module_${arg_NAME}_files \"${files}\")\n")
endfunction()

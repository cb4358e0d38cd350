# Checks that every module under src/ uses only modules at its own layer or below it, through C++ includes
# and QML imports. Run from the repository root: cmake -P cmake/check_layers.cmake
#
# Layers, bottom to top; a module may use its own layer and those below it.
set(layer_0 core/time core/state core/config)
set(layer_1 core/theme core/storage core/localization core/network core/errors core/platform core/window
    core/router)
set(layer_2 core/widgets core/ads core/app_update)
set(layer_3 features)
set(layer_4 app)

# QML module to folder.
set(qml_State core/state)
set(qml_Storage core/storage)
set(qml_Localization core/localization)
set(qml_Theme core/theme)
set(qml_Router core/router)
set(qml_Video core/platform)
set(qml_WebView core/platform)
set(qml_Widgets core/widgets)
set(qml_Ads core/ads)
set(qml_AppUpdate core/app_update)
set(qml_Player features)
set(qml_Settings features)
set(qml_Splash features)
set(qml_App app)

# The layer of a path below src/ (core/network/http_client.h, features/player/..., app/...).
function(layer_of path out)
    foreach(level 0 1 2 3 4)
        foreach(area IN LISTS layer_${level})
            if(path MATCHES "^${area}(/|$)")
                set(${out} ${level} PARENT_SCOPE)
                return()
            endif()
        endforeach()
    endforeach()
    set(${out} "" PARENT_SCOPE)
endfunction()

set(violations "")
file(GLOB_RECURSE sources RELATIVE ${CMAKE_CURRENT_LIST_DIR}/../src
    ${CMAKE_CURRENT_LIST_DIR}/../src/*.h ${CMAKE_CURRENT_LIST_DIR}/../src/*.cpp ${CMAKE_CURRENT_LIST_DIR}/../src/*.qml)
foreach(source IN LISTS sources)
    layer_of(${source} own)
    if(own STREQUAL "")
        continue() # main.cpp: the entry uses everything
    endif()
    file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../src/${source} lines REGEX "^(#include \"|import Kestrel\\.)")
    foreach(line IN LISTS lines)
        set(used "")
        if(line MATCHES "^#include \"((core/[a-z_]+|features|app)/[^\"]*)\"")
            layer_of(${CMAKE_MATCH_1} used)
        elseif(line MATCHES "^import Kestrel\\.([A-Za-z]+)")
            if(DEFINED qml_${CMAKE_MATCH_1})
                layer_of(${qml_${CMAKE_MATCH_1}} used)
            endif()
        endif()
        if(NOT used STREQUAL "" AND used GREATER own)
            list(APPEND violations "src/${source}: ${line}")
        endif()
    endforeach()
endforeach()

if(violations)
    list(JOIN violations "\n  " text)
    message(FATAL_ERROR "A module uses one above it:\n  ${text}")
endif()
message(STATUS "layers: every module uses only its own layer and those below it")

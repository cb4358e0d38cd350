# Runs the kestrel executable with a screenshot request and checks the outcome.
#   KESTREL: the executable; OUT: the PNG to write; SIZE: the window size (WIDTHxHEIGHT);
#   EXPECT: "written" (status 0, a PNG of SIZE at OUT) or "failed" (status 1 and a message).
file(REMOVE "${OUT}")
execute_process(
    COMMAND "${KESTREL}" --initial-route /nope --window-size ${SIZE} --screenshot "${OUT}" --screenshot-delay 200
    RESULT_VARIABLE status ERROR_VARIABLE errors TIMEOUT 60)

if(EXPECT STREQUAL "failed")
    if(NOT status EQUAL 1 OR NOT errors MATCHES "screenshot failed")
        message(FATAL_ERROR "expected status 1 and a message, got status ${status}: ${errors}")
    endif()
    return()
endif()

if(NOT status EQUAL 0)
    message(FATAL_ERROR "kestrel ended with status ${status}: ${errors}")
endif()
if(NOT EXISTS "${OUT}")
    message(FATAL_ERROR "no screenshot at ${OUT}")
endif()
# The PNG signature, then the IHDR chunk with the width and height as big-endian 32-bit numbers.
file(READ "${OUT}" header LIMIT 24 HEX)
string(SUBSTRING "${header}" 0 16 signature)
string(SUBSTRING "${header}" 32 8 widthHex)
string(SUBSTRING "${header}" 40 8 heightHex)
math(EXPR width "0x${widthHex}")
math(EXPR height "0x${heightHex}")
if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT "${width}x${height}" STREQUAL "${SIZE}")
    message(FATAL_ERROR "not a ${SIZE} PNG: signature ${signature}, ${width}x${height}")
endif()

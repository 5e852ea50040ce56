# Shows that the layer check catches a backward include: it builds a tiny tree in which the
# economy includes the interface, runs the check on it and expects it to name that include.
#   cmake -DCHECK=<scripts/check_layers.cmake> -DWORK=<scratch dir> -P scripts/check_layers_plant.cmake
file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/game/ui/Hud.h "#pragma once\n#include \"game/economy/Wallet.h\"\n")
file(WRITE ${WORK}/game/economy/Wallet.h "#pragma once\n#include \"engine/core/component.h\"\n")
file(WRITE ${WORK}/game/economy/Wallet.cpp "#include \"game/economy/Wallet.h\"\n#include \"game/ui/Hud.h\"\n")
execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${WORK} -P ${CHECK}
                RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_VARIABLE out)
file(REMOVE_RECURSE ${WORK})
if(status EQUAL 0)
  message(FATAL_ERROR "the layer check passed a tree where the economy includes the interface")
endif()
if(NOT err MATCHES "game/economy/Wallet.cpp includes game/ui/Hud.h")
  message(FATAL_ERROR "the layer check failed without naming the backward include:\n${err}")
endif()
if(err MATCHES "Hud.h includes")
  message(FATAL_ERROR "the layer check refused the interface including the economy:\n${err}")
endif()

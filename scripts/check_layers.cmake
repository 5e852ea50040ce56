# Checks that every #include follows the layers of the project:
#   engine     includes only the engine;
#   game       the engine and game folders at or below its own, in the order below;
#   content    the engine, the game and content;
#   app        anything but tests and benchmarks;
#   tests/X    what layer X may include, plus tests/X itself (e2e runs the programs: app);
#   benchmarks anything but tests;
#   testing    (code-built scenes that tests and benchmarks share) the engine, the game and
#              content; tests and benchmarks may include it;
#   examples   only the engine.
# Game folders, lowest first: a folder includes only folders below it, and never one above.
# The economy and the sound sit at the bottom because every subsystem pays and plays. The
# board (athletes, seats, pools) and the charging station (charger, cars) stand on them; the
# wires of energy join the two, so they know both ends. Upgrades buy for the board and the
# charger; levels load locations; the collection shows the cars the charger filled; the
# interface shows all of it; the ambient scenery only listens.
#
#   cmake -DROOT=<source dir> -P scripts/check_layers.cmake
# prints one line per include against the order and fails, or prints nothing and passes.
set(GAME_ORDER economy audio board charging energy upgrades levels collection ui ambient)

# Includes let through against the layers while one is being taken apart ("FILE -> HEADER");
# none are left. An entry that no longer occurs fails the check, so the list only shrinks.
set(KNOWN_EXCEPTIONS)

if(NOT ROOT)
  message(FATAL_ERROR "run with -DROOT=<source dir>")
endif()

# The top folders (or game subsystem) a file in `layer` may include.
function(allowed_for layer out)
  if(layer STREQUAL "engine" OR layer STREQUAL "examples")
    set(r engine)
  elseif(layer STREQUAL "content" OR layer STREQUAL "testing")
    set(r engine game content)
  elseif(layer STREQUAL "app")
    set(r engine game content app)
  elseif(layer STREQUAL "benchmarks")
    set(r engine game content app benchmarks testing)
  else()
    set(r)
  endif()
  set(${out} ${r} PARENT_SCOPE)
endfunction()

set(problems "")
set(seen_exceptions "")
file(GLOB_RECURSE files RELATIVE ${ROOT}
  ${ROOT}/engine/*.h ${ROOT}/engine/*.cpp ${ROOT}/game/*.h ${ROOT}/game/*.cpp
  ${ROOT}/content/*.h ${ROOT}/content/*.cpp ${ROOT}/app/*.h ${ROOT}/app/*.cpp
  ${ROOT}/tests/*.h ${ROOT}/tests/*.cpp ${ROOT}/benchmarks/*.h ${ROOT}/benchmarks/*.cpp
  ${ROOT}/examples/*.h ${ROOT}/examples/*.cpp ${ROOT}/testing/*.h ${ROOT}/testing/*.cpp)
foreach(f ${files})
  string(REPLACE "/" ";" parts ${f})
  list(GET parts 0 top)
  list(GET parts 1 second)
  file(STRINGS ${ROOT}/${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" inc "${line}")
    if(NOT inc MATCHES "/")
      continue()  # a header beside the file
    endif()
    string(REPLACE "/" ";" iparts ${inc})
    list(GET iparts 0 itop)
    list(LENGTH iparts ilen)
    set(bad FALSE)
    if(top STREQUAL "game")
      if(itop STREQUAL "game" AND ilen GREATER 2)
        list(GET iparts 1 isub)
        list(FIND GAME_ORDER ${second} own)
        list(FIND GAME_ORDER ${isub} theirs)
        if(own LESS 0 OR theirs LESS 0 OR theirs GREATER own)
          set(bad TRUE)
        endif()
      elseif(NOT itop STREQUAL "engine")
        set(bad TRUE)
      endif()
      if(inc MATCHES "/backends/")
        set(bad TRUE)
      endif()
    elseif(top STREQUAL "tests")
      allowed_for(${second} ok)
      if(second STREQUAL "e2e")
        set(ok engine game content app)
      endif()
      if(second STREQUAL "game")
        set(ok engine game content)
      endif()
      list(APPEND ok testing)
      list(FIND ok ${itop} at)
      # tests/ is on the include path, so a test's own headers read "e2e/run_game.h" too.
      if(at LESS 0 AND NOT inc MATCHES "^(tests/)?${second}/")
        set(bad TRUE)
      endif()
    else()
      allowed_for(${top} ok)
      list(FIND ok ${itop} at)
      if(at LESS 0)
        set(bad TRUE)
      endif()
    endif()
    if(bad)
      list(FIND KNOWN_EXCEPTIONS "${f} -> ${inc}" known)
      if(NOT known LESS 0)
        list(APPEND seen_exceptions "${f} -> ${inc}")
      else()
        string(APPEND problems "${f} includes ${inc}, which its layer may not include\n")
      endif()
    endif()
  endforeach()
endforeach()

# An exception that no longer occurs leaves the list, so the list only ever shrinks.
foreach(e ${KNOWN_EXCEPTIONS})
  string(REGEX REPLACE " -> .*" "" file_of_e "${e}")
  list(FIND seen_exceptions "${e}" at)
  if(at LESS 0 AND EXISTS ${ROOT}/${file_of_e})
    string(APPEND problems "${e} is listed as an exception but no longer occurs: take it off the list\n")
  endif()
endforeach()

if(problems)
  message(FATAL_ERROR "includes against the layers (see scripts/check_layers.cmake):\n${problems}")
endif()

# Runs the include check on scratch trees: a window's file that includes the main window fails
# it in every spelling the compiler takes, so does a platform file that includes core, and a
# tree that keeps to its layers passes.
#   cmake -DCHECK=<CheckIncludes.cmake> -DSCRATCH=<folder> -P CheckIncludesTest.cmake
cmake_minimum_required(VERSION 3.25)

# What a window may include, and what the check must leave alone.
set(clean [=[
#include "live/Today.h"
#include "services/Services.h"
#include "widgets/Dialogs.h"
#include "Odds.h"
#include <QWidget>
#include <memory>
#include <qt6keychain/keychain.h>
// #include "shell/Main.h"
/* #include "shell/Main.h" */
/*
#include "shell/Main.h"
*/
]=])

set(spellings
  [=[#include <shell/Main.h>]=]
  [=[#include  "shell/Main.h"]=]
  [=[#include "shell/Main.h" // the main window]=]
  [=[  #  include "shell/Main.h"]=]
  "\t#include\t<shell/Main.h>"
  [=[#include/* the main window */"shell/Main.h"]=]
  [=[#include "../shell/Main.h"]=]
  [=[#include "services/../shell/Main.h"]=]
  [=[#include MAIN_WINDOW_HEADER]=]
  [=[# /*x*/ include "shell/Main.h"]=]
  [=[%:include "shell/Main.h"]=]
  [=[ %: /**/ include <shell/Main.h>]=]
  "/* a comment\n */ #include \"shell/Main.h\""
  "#inc\\\nlude \"shell/Main.h\""
  "#define OPEN \"/*\"\n#include \"shell/Main.h\"\n#define CLOSE \"*/\"")

# A tree with the main window, the services and a window that includes `planted`; and the
# lowest layer, whose file includes `below`.
function(run_check tree planted below)
  file(REMOVE_RECURSE ${tree})
  file(WRITE ${tree}/src/shell/Main.h "")
  file(WRITE ${tree}/src/services/Services.h "")
  file(WRITE ${tree}/src/live/Odds.h "")
  file(WRITE ${tree}/src/live/Today.cpp "${clean}${planted}\n")
  file(WRITE ${tree}/src/core/Odds.h "")
  file(WRITE ${tree}/src/platform/Clock.h "")
  file(WRITE ${tree}/src/platform/Clock.cpp "#include \"platform/Clock.h\"\n#include <QString>\n${below}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${CHECK}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(code ${code} PARENT_SCOPE)
  set(out "${out}" PARENT_SCOPE)
endfunction()

set(faults)
run_check(${SCRATCH}/clean "" "")
if(NOT code EQUAL 0)
  list(APPEND faults "a clean tree fails:\n${out}")
endif()
set(n 0)
foreach(spelling IN LISTS spellings)
  math(EXPR n "${n} + 1")
  run_check(${SCRATCH}/planted-${n} "${spelling}" "")
  if(code EQUAL 0 OR NOT out MATCHES "src/live/Today.cpp (includes shell/Main.h|has an include)")
    list(APPEND faults "passes: ${spelling}")
  endif()
endforeach()
run_check(${SCRATCH}/platform "" [=[#include "core/Odds.h"]=])
if(code EQUAL 0 OR NOT out MATCHES "src/platform/Clock.cpp includes core/Odds.h")
  list(APPEND faults "the lowest layer may include the one above")
endif()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "The include check:\n  ${text}")
endif()
message(STATUS "the include check fails on ${n} spellings and passes a clean tree")

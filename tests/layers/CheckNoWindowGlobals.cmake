# Fails when a source file keeps a window in a global pointer (`TFooForm* FooForm`): windows
# are reached through their owner, and a test finds an open one by its object name.
#   cmake -DSOURCE_DIR=<repository> -P CheckNoWindowGlobals.cmake
cmake_minimum_required(VERSION 3.25)
set(pointer "^(extern[ \t]+)?(class[ \t]+)?T[A-Za-z0-9_]*Form[ \t]*\\*[ \t]*[A-Za-z_][A-Za-z0-9_]*[ \t]*(=[^;]*)?;")
set(faults)
file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/src/*.h)
foreach(file IN LISTS files)
  file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "${pointer}")
  foreach(line IN LISTS lines)
    string(REPLACE ";" "" line "${line}") # a semicolon would split the list
    list(APPEND faults "${file}: ${line}")
  endforeach()
endforeach()
if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Windows kept in globals:\n  ${text}")
endif()
message(STATUS "no window kept in a global")

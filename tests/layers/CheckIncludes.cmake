# Fails when a source file includes a header of a layer above its own, or of a window folder
# other than its own: the linker cannot see an inline function or a type used by value.
#   cmake -DSOURCE_DIR=<repository> -P CheckIncludes.cmake
cmake_minimum_required(VERSION 3.25)
set(windows browser details headtohead live journal)

# What each folder may include besides its own headers.
set(allowed_platform "") # defined, and empty: the lowest layer includes only its own
set(allowed_core platform/)
set(allowed_widgets platform/ core/)
set(allowed_services platform/ core/ widgets/)
set(allowed_notes platform/ core/ widgets/ services/)
set(allowed_windows platform/ core/ widgets/ services/ notes/)

# Every spelling the compiler takes: spaces or tabs before and after '#' or its digraph '%:',
# comments anywhere around the directive (read as a space, as the compiler reads them), lines
# joined by a backslash, quotes or angle brackets, anything after the name.
set(directive "\n[ \t]*(#|%:)[ \t]*include")
set(named "^(\"[^\"]*\"|<[^>]*>)")

# A string or character literal (kept: a comment opener inside it opens none), a block
# comment or a line comment. Literals end on their line, so a quote misread (a digit
# separator) leaves at most that line unstripped. Each is marked off first, then the
# comments among them (the marked ones that begin with '/') become a space.
set(literal "\"[^\"\\\n]*(\\.[^\"\\\n]*)*\"|'[^'\\\n]*(\\.[^'\\\n]*)*'")
set(comment "/\\*[^*]*\\*+([^/*][^*]*\\*+)*/|//[^\n]*")
string(ASCII 1 open)
string(ASCII 2 close)

set(faults)
file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/src/*.h)
foreach(file IN LISTS files)
  string(REGEX MATCH "^[^/]+" folder "${file}")
  if(folder IN_LIST windows)
    set(allowed ${allowed_windows})
  elseif(DEFINED allowed_${folder})
    set(allowed ${allowed_${folder}})
  else()
    continue() # the shell and the program entry may include anything
  endif()
  list(APPEND allowed ${folder}/)
  get_filename_component(beside ${file} DIRECTORY)
  file(READ ${SOURCE_DIR}/src/${file} text)
  string(REPLACE "\\\n" "" text "${text}")
  string(REGEX REPLACE "${literal}|${comment}" "${open}\\0${close}" text "${text}")
  string(REGEX REPLACE "${open}/[^${close}]*${close}" " " text "${text}")
  string(REPLACE "${open}" "" text "${text}")
  string(REPLACE "${close}" "" text "${text}")
  string(REPLACE ";" " " text "\n${text}") # a list splits at ';'
  string(REGEX MATCHALL "${directive}[^\n]*" includes "${text}")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "${directive}" "" rest "${line}")
    string(STRIP "${rest}" rest)
    string(STRIP "${line}" line)
    string(REGEX MATCH "${named}" name "${rest}")
    if(NOT name)
      list(APPEND faults "src/${file} has an include the check cannot read: ${line}")
      continue()
    endif()
    string(REGEX REPLACE "^.(.*).$" "\\1" header "${name}")
    # The compiler looks beside the file first: "../shell/x.h" is the shell's, and so is
    # "services/../shell/x.h".
    if(name MATCHES "^\"" AND header MATCHES "^\\.\\.?/")
      set(header "${beside}/${header}")
    endif()
    cmake_path(SET header NORMALIZE "${header}")
    string(REGEX MATCH "^[^/]+/" top "${header}")
    if(NOT top)
      continue() # a header beside the file, or a system or Qt header
    elseif(name MATCHES "^<" AND NOT IS_DIRECTORY ${SOURCE_DIR}/src/${top})
      continue() # a system or Qt header in a folder: not one of ours
    endif()
    set(ok FALSE)
    foreach(prefix IN LISTS allowed)
      string(FIND "${header}" "${prefix}" at)
      if(at EQUAL 0)
        set(ok TRUE)
        break()
      endif()
    endforeach()
    if(NOT ok)
      list(APPEND faults "src/${file} includes ${header}")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes against the layers:\n  ${text}")
endif()
list(LENGTH files count)
message(STATUS "${count} files, every include within the layers")

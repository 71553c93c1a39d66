# Fails when a file of src/<FOLDER> includes a header of a source folder that
# is not in ALLOWED (the folder itself and the layers below it).
# cmake -DFOLDER=dump -DALLOWED=dump,crawler,... -DSOURCE_ROOT=<src>
#       -DFILES=<file>,<file>... -DSTAMP=<file> -P CheckLayers.cmake
cmake_minimum_required(VERSION 3.25)
string(REPLACE "," ";" _allowed "${ALLOWED}")
string(REPLACE "," ";" _files "${FILES}")

# Every folder of src/ is a layer; includes of anything else (Qt, the
# standard library, generated files) are not this check's business.
file(GLOB _entries LIST_DIRECTORIES true RELATIVE "${SOURCE_ROOT}" "${SOURCE_ROOT}/*")
set(_folders "")
foreach(_entry IN LISTS _entries)
  if(IS_DIRECTORY "${SOURCE_ROOT}/${_entry}")
    list(APPEND _folders "${_entry}")
  endif()
endforeach()

set(_faults "")
foreach(_file IN LISTS _files)
  file(STRINGS "${_file}" _lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
  foreach(_line IN LISTS _lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"/]+)/.*$" "\\1" _used "${_line}")
    if(_used IN_LIST _folders AND NOT _used IN_LIST _allowed)
      file(RELATIVE_PATH _shown "${SOURCE_ROOT}" "${_file}")
      string(STRIP "${_line}" _line)
      string(APPEND _faults "\n  src/${_shown}: ${_line}")
    endif()
  endforeach()
endforeach()

if(_faults)
  message(FATAL_ERROR "src/${FOLDER} may include only ${ALLOWED}; these include against the direction of the layers:${_faults}")
endif()
file(TOUCH "${STAMP}")

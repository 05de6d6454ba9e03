# Where `cmake --install` (and through it scripts/install.sh and the Debian packages) puts the
# module and its two default text files. The folder is relative to the install prefix: the
# default prefix /usr/local gives /usr/local/lib/vst and the packages' prefix /usr gives
# /usr/lib/vst, both folders that Linux hosts scan for VST 2 modules by default. The 32-bit
# module goes to the multiarch library folder instead, so that 64-bit hosts, which scan
# /usr/lib/vst, never trip over a module they cannot load.
if(NOT TARGET sovel)
    return()
endif()

if(SOVEL_BITS EQUAL 64)
    set(sovel_default_vst_dir lib/vst)
else()
    set(sovel_default_vst_dir lib/i386-linux-gnu/vst)
endif()
set(SOVEL_VST_DIR ${sovel_default_vst_dir} CACHE STRING
    "Folder for the module and its default settings, relative to the install prefix")

install(TARGETS sovel LIBRARY DESTINATION ${SOVEL_VST_DIR} COMPONENT plugin)
install(FILES ${PROJECT_SOURCE_DIR}/config/Doravo.ini ${PROJECT_SOURCE_DIR}/config/SovelMidiMap.ini
    DESTINATION ${SOVEL_VST_DIR} COMPONENT plugin)

# The performer's manual and the pictures it shows, for the packages.
file(READ ${PROJECT_SOURCE_DIR}/docs/manual.md sovel_manual)
string(REGEX MATCHALL "\\(([A-Za-z0-9_.-]+\\.png)\\)" sovel_manual_links "${sovel_manual}")
set(sovel_manual_files ${PROJECT_SOURCE_DIR}/docs/manual.md)
foreach(link ${sovel_manual_links})
    string(REGEX REPLACE "[()]" "" picture "${link}")
    list(APPEND sovel_manual_files ${PROJECT_SOURCE_DIR}/docs/${picture})
endforeach()
list(REMOVE_DUPLICATES sovel_manual_files)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/manual.md)
install(FILES ${sovel_manual_files} DESTINATION share/doc/sovel COMPONENT doc)

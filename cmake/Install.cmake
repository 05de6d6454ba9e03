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

# Turns the images listed in img/resources.txt into C++ sources: one byte array per file and a
# table from resource id to bytes. Used two ways:
#   include() from a CMakeLists.txt: sovel_embed_resources(...) sets up the generation;
#   cmake -P with INPUT, OUTPUT and SYMBOL: writes one file's array (run at build time).
# Listed files that do not exist are left out with a message, so the build works before the
# artwork is there; a missing id then simply gives no bitmap.

if(CMAKE_SCRIPT_MODE_FILE)
    file(READ "${INPUT}" hex HEX)
    string(LENGTH "${hex}" hexLength)
    math(EXPR byteCount "${hexLength} / 2")
    # 16 bytes per line, then every byte as 0xNN.
    string(REGEX REPLACE "([0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f])"
           "\\1\n" hex "${hex}")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    get_filename_component(name "${INPUT}" NAME)
    file(WRITE "${OUTPUT}.tmp"
        "// Generated from ${name} at build time; not for editing.\n"
        "#include <cstddef>\n\n"
        "extern const unsigned char ${SYMBOL}[];\n"
        "extern const size_t ${SYMBOL}_size;\n"
        "const unsigned char ${SYMBOL}[] = {\n${bytes}\n};\n"
        "const size_t ${SYMBOL}_size = ${byteCount};\n")
    file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
    return()
endif()

set(SOVEL_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

# sovel_embed_resources(<list file> <output dir> <out var>): <out var> receives the generated
# sources to compile into a target. Each listed image is also embedded at the editor's larger
# scales when img/<percent>/ holds it, under id <percent> x 100000 + id (gui/EditorScale.h).
set(SOVEL_EMBED_SCALES 150 200)

function(sovel_embed_resources listFile outputDir outVar)
    get_filename_component(imageDir ${listFile} DIRECTORY)
    # Re-run the configuration when the list changes or images appear or go.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${listFile})
    file(GLOB presentImages CONFIGURE_DEPENDS ${imageDir}/*.png)
    foreach(scale ${SOVEL_EMBED_SCALES})
        file(GLOB presentScaled CONFIGURE_DEPENDS ${imageDir}/${scale}/*.png)
    endforeach()
    file(STRINGS ${listFile} lines REGEX "^[0-9]+[ \t]+[^ \t]+")
    file(MAKE_DIRECTORY ${outputDir})

    set(sources "")
    set(declarations "")
    set(entries "")
    set(missing "")
    set(embedded "")
    foreach(line ${lines})
        string(REGEX MATCH "^([0-9]+)[ \t]+([^ \t]+)" unused "${line}")
        set(listedId ${CMAKE_MATCH_1})
        set(listedName ${CMAKE_MATCH_2})
        set(variants "${listedId}:${listedName}")
        foreach(scale ${SOVEL_EMBED_SCALES})
            if(EXISTS ${imageDir}/${scale}/${listedName})
                math(EXPR scaledId "${scale} * 100000 + ${listedId}")
                list(APPEND variants "${scaledId}:${scale}/${listedName}")
            endif()
        endforeach()
        foreach(variant ${variants})
            string(REGEX MATCH "^([0-9]+):(.*)$" unused "${variant}")
            set(id ${CMAKE_MATCH_1})
            set(fileName ${CMAKE_MATCH_2})
            string(MAKE_C_IDENTIFIER "kImage_${fileName}" symbol)
            if(NOT EXISTS ${imageDir}/${fileName})
                list(APPEND missing "${id}:${fileName}")
                continue()
            endif()
            # A file named by several ids is embedded once.
            if(NOT symbol IN_LIST embedded)
                list(APPEND embedded ${symbol})
                set(output ${outputDir}/${symbol}.cpp)
                add_custom_command(OUTPUT ${output}
                    COMMAND ${CMAKE_COMMAND} -DINPUT=${imageDir}/${fileName} -DOUTPUT=${output}
                            -DSYMBOL=${symbol} -P ${SOVEL_EMBED_SCRIPT}
                    DEPENDS ${imageDir}/${fileName} ${SOVEL_EMBED_SCRIPT}
                    COMMENT "Embedding ${fileName}"
                    VERBATIM)
                list(APPEND sources ${output})
                string(APPEND declarations
                    "extern const unsigned char ${symbol}[];\nextern const size_t ${symbol}_size;\n")
            endif()
            string(APPEND entries "    {${id}, ${symbol}, ${symbol}_size},\n")
        endforeach()
    endforeach()

    if(missing)
        list(LENGTH missing missingCount)
        list(JOIN missing " " missingText)
        message(STATUS "Embedded images: ${missingCount} listed image(s) not found, left out: ${missingText}")
    endif()

    if(entries)
        set(table "const EmbeddedResource kResources[] = {\n${entries}};\n\n} // namespace\n\n")
        string(APPEND table "std::span<const EmbeddedResource> ModuleResources()\n{\n    return kResources;\n}\n")
    else()
        set(table "} // namespace\n\nstd::span<const EmbeddedResource> ModuleResources()\n{\n    return {};\n}\n")
    endif()
    set(tableSource ${outputDir}/ModuleResources.cpp)
    set(content "// Generated from the image list at configure time; not for editing.\n")
    string(APPEND content "#include \"gui/EmbeddedResources.h\"\n\n${declarations}\nnamespace\n{\n${table}")
    file(CONFIGURE OUTPUT ${tableSource} CONTENT "${content}" @ONLY)
    list(APPEND sources ${tableSource})
    set(${outVar} ${sources} PARENT_SCOPE)
endfunction()

# Fails when a source of the plain rooms names Qt: an include of a Qt
# header, or one of its types or macros. Run by ctest (plain_rooms) with
# ROOT set to the source tree and ROOMS to the folders to check.
set(offences "")
foreach(room ${ROOMS})
    file(GLOB_RECURSE sources "${ROOT}/${room}/*.h" "${ROOT}/${room}/*.cpp")
    foreach(source ${sources})
        file(STRINGS "${source}" lines)
        set(number 0)
        foreach(line IN LISTS lines)
            math(EXPR number "${number} + 1")
            if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]Q"
               OR line MATCHES "(^|[^A-Za-z0-9_])(Q[A-Z][A-Za-z]+|qDebug|qWarning|qint64|quint[0-9]+|qPrintable|Q_[A-Z_]+)([^A-Za-z0-9_]|$)")
                file(RELATIVE_PATH name "${ROOT}" "${source}")
                string(APPEND offences "${name}:${number}: ${line}\n")
            endif()
        endforeach()
    endforeach()
endforeach()
if(offences)
    message(FATAL_ERROR "Qt in a plain room:\n${offences}")
endif()
message(STATUS "No Qt in: ${ROOMS}")

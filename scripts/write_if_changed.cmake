# write_if_changed(FILE TEXT): writes TEXT to FILE unless it already holds it, so an unchanged
# generated file keeps its time stamp and nothing that includes it is rebuilt.
function(write_if_changed file text)
  set(old "")
  if(EXISTS ${file})
    file(READ ${file} old)
  endif()
  if(NOT old STREQUAL text)
    file(WRITE ${file} "${text}")
  endif()
endfunction()

# The status monitor runs inside the main window, against switches served
# over loopback UDP; without the windowed program there is nothing to run.
if(TARGET pellanor_app)
    target_link_libraries(${name} PRIVATE pellanor_app vesk_sim_udp)
else()
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
endif()

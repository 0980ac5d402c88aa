// Found first by the model libraries (vsk_model_library): every QtWidgets
// header includes this one, so a widget include stops the compilation here.
#error "Model libraries must not use Qt Widgets: move the widget code to a widget library (see ARCHITECTURE.md)"

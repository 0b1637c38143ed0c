#pragma once

class QWidget;

// An input drawn inside its field's own box: no base, frame or fill of its own. A style sheet on
// any ancestor hands the input to the style-sheet style, which paints the palette's base opaque
// unless the input's own sheet says otherwise, and would cover the label the field paints below.
void makeInputTransparent(QWidget* input);

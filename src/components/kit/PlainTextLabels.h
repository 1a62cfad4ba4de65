#pragma once

namespace drevik::components {

// Makes plain text the format of every label the application shows, the toolkit's own included
// (tool tips, message boxes): a label still on Qt's automatic format when it is first polished
// becomes plain text. Names, addresses and error texts come from the user, the organisation and
// the service, and the automatic format would draw "<b>x</b><img src=...>" as markup. A label
// that needs markup for a catalogue text says so by name, with setTextFormat(Qt::RichText), and
// escapes what it puts in. Only the first call does anything; it needs the application object.
void makeLabelsPlainText();

}  // namespace drevik::components

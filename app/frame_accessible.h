#pragma once

// The output frames as a screen reader sees them: each a read-only text object whose text is the
// markup without its tags, entities as their characters, named by the frame's caption (the face
// drawn in it). Each run the last paint drew gives its characters their boxes on the screen and
// their text attributes (font, size, weight, style, underline, strike-out, sub- or superscript,
// colour and background). The link the last drawing recorded is an object of role link, found by
// pointing at it (its words are read with the text, not again as a child): named by its words,
// described by its target, and whose default action does what a click on it does.

class CMainDlg;

// Makes the main dialog's frames, glyph buttons and the like readable; called once the dialog's
// controls exist (OnInitDialog). The objects find the dialog by its window, so they outlive
// nothing.
void InstallMainDlgAccessibility(CMainDlg* pDlg);

// Tells a reader that frame nIndex (0 to 2) now shows other words than it last heard of; called by
// each paint of the frame. Costs nothing while no reader listens.
void AnnounceFrameText(CMainDlg* pDlg, int nIndex);

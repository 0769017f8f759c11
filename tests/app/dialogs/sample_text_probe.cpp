/*
 * Routes the text control's change and update notifications to one counting handler, leaving other
 * messages to the base class.
 */
#include "sample_text_probe.h"

#include "app/res/sample_text_template.h"

namespace dialogs_test {

BEGIN_MESSAGE_MAP(CProbeSampleTextDlg, CSampleTextDlg)
ON_EN_CHANGE(IDC_SAMPLE_TEXT, OnTextNotification)
ON_EN_UPDATE(IDC_SAMPLE_TEXT, OnTextNotification)
END_MESSAGE_MAP()

} // namespace dialogs_test

/*
 * Finds the handler for a message or command by walking the object's chain of message maps. The
 * walk ends at the root map defined here, which has no base getter. OnCmdMsg wraps a command as
 * WM_COMMAND and uses the same walk.
 */
#include "afx/cmd_target.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    // An entry without a handler function marks the end of a table.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
    static const AFX_MSGMAP map = {nullptr, entries};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

bool CCmdTarget::DispatchToMap(UINT nMessage, UINT nCode, UINT nID, AFX_MSG_CALL& call)
{
    for (const AFX_MSGMAP* map = GetMessageMap(); map;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e && e->pfn; ++e) {
            bool match;
            // A registered message's number is read through a pointer at dispatch time; 0 never
            // matches.
            if (e->nMessage == AFX_REGISTERED_MESSAGE && e->pnRegistered)
                match = nMessage != 0 && *e->pnRegistered == nMessage;
            else
                match = e->nMessage == nMessage && e->nCode == nCode && nID >= e->nID && nID <= e->nLastID;
            // A handler that returns false declines the message, and the search continues.
            if (match && e->pfn(this, call))
                return true;
        }
        if (map->pfnGetBaseMap == nullptr)
            break;
    }
    return false;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode)
{
    AFX_MSG_CALL call{WM_COMMAND, MAKEWPARAM(WORD(nID), WORD(nCode)), 0, 0, 0};
    return DispatchToMap(WM_COMMAND, UINT(nCode), nID, call) ? TRUE : FALSE;
}

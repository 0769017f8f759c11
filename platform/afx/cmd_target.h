#pragma once

// CCmdTarget: an object with a message map that commands are routed to.

#include "afx/message_map.h"
#include "afx/object.h"

class CCmdTarget : public CObject
{
    DECLARE_DYNAMIC(CCmdTarget)
public:
    // Walks the maps for a WM_COMMAND entry of this code and id; TRUE when a handler took it.
    virtual BOOL OnCmdMsg(UINT nID, int nCode);

    // The entry of this class's maps (most derived first) that takes the message, called; true when
    // one took it. `call.result` holds the handler's result.
    bool DispatchToMap(UINT nMessage, UINT nCode, UINT nID, AFX_MSG_CALL& call);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};

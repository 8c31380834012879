/*
 * Settles the time control before a game, in steps that share one command. The server's invitation
 * opens the setting dialog for the player it names and a waiting dialog for the other. The
 * forwarded proposal replaces that waiting dialog with one to accept or refuse, and the answer
 * goes back together with the times.
 */
#include "online/room/time_message.h"

#include "online/room/blocks.h"
#include "online/user_info.h"

namespace xq {
namespace {

// TIME_PROPOSE and TIME_REPLY are only sent here, TIME_INVITE and TIME_FORWARD only received.
enum TimeStep { TIME_INVITE = 1, TIME_PROPOSE = 2, TIME_FORWARD = 3, TIME_REPLY = 4 };

struct Invitation {
    IncomingPacket& in;
    int proposerID = in.readInt();
};

struct Proposal {
    IncomingPacket& in;
    TimeControl time = readTimeControl(in);
};

// The times go last, behind whatever the caller has already written, such as the accepted flag of
// a reply.
void sendWithTime(OutgoingPacket packet, const TimeControl& time) {
    packet.writeShort(time.gameTime).writeShort(time.stepTime).writeShort(time.readSeconds).send();
}

void onInvitation(const Invitation& invitation, RoomSocketOwner& owner) {
    if (invitation.proposerID == UserInfo::getInstance().getUid()) {
        owner.clearDialog();
        owner.showTimeSetDialog();
    } else {
        owner.showLoadingDialog("等待对手设置时间...");
    }
}

void onProposal(const Proposal& proposal, RoomSocketOwner& owner) {
    owner.dismissLoadingDialog();
    owner.clearDialog();
    // The proposal goes to the dialog only. The owner's time control is not touched here, yet the
    // reply is sent from it.
    owner.showTimePickDialog(proposal.time);
}

}  // namespace

void RoomTimeSetProc::doRequest(RoomSocketOwner& owner) {
    sendWithTime(beginWithSeatRef(owner, COMMAND, TIME_PROPOSE), owner.getTimeControl());
    owner.showLoadingDialog("等待对手确认时间...");
}

void RoomTimeSetProc::doRequest(RoomSocketOwner& owner, Reply isOK) {
    // Unlike every other refusal, this one travels as 0.
    const int accepted = isOK == Reply::Agree ? 1 : 0;
    sendWithTime(beginWithSeatRef(owner, COMMAND, TIME_REPLY).writeShort(accepted), owner.getTimeControl());
    owner.dismissLoadingDialog();
}

void RoomTimeSetProc::doResponse(IncomingPacket& packet, RoomSocketOwner& owner) {
    if (packet.subcmd() == TIME_INVITE) {
        onInvitation(packet.read<Invitation>(), owner);
    } else if (packet.subcmd() == TIME_FORWARD) {
        onProposal(packet.read<Proposal>(), owner);
    }
}

}  // namespace xq

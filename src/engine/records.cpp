/*
 * Writes and reads each record field by field in a fixed order, with zero bytes where the layout
 * has padding. Every Decode must mirror its Encode's order and widths exactly, or every later
 * field of the record and of the stream shifts. Arrays numbered from 1 never write element 0, and
 * each Decode starts from a default-constructed record, so that element reads back as zero.
 * Records nest: a state writes its six science records and its twenty fronts through their own
 * Encode, so a size change in one of them shifts the state's layout too.
 */
#include "engine/records.h"

namespace quorvel {

void TScience::Encode(ByteWriter& w) const {
  w.I32(Level);
  w.F32(Value);
  w.F32(Step);
  w.I32(Progress);
  w.I32(Cost);
  w.I32(Workers);
}

TScience TScience::Decode(ByteReader& r) {
  TScience s;
  s.Level = r.I32();
  s.Value = r.F32();
  s.Step = r.F32();
  s.Progress = r.I32();
  s.Cost = r.I32();
  s.Workers = r.I32();
  return s;
}

void TFront::Encode(ByteWriter& w) const {
  w.U8(Border);
  // Padding so the troop counts start at byte 4 of the front; Decode skips the same three bytes.
  w.Zeros(3);
  // Only kinds 1 to kMaxTroopKinds are written, 4 bytes each; with the 28-byte kSize that makes
  // five kinds: 1 + 3 + 20 + 1 + 1 + 2.
  for (int k = 1; k <= kMaxTroopKinds; ++k) w.I32(Troops[k]);
  w.U8(General);
  w.U8(Fortified);
  w.Zeros(2);
}

TFront TFront::Decode(ByteReader& r) {
  TFront f;
  f.Border = r.U8();
  r.Skip(3);
  for (int k = 1; k <= kMaxTroopKinds; ++k) f.Troops[k] = r.I32();
  f.General = r.U8();
  f.Fortified = r.U8();
  r.Skip(2);
  return f;
}

void TGos::Encode(ByteWriter& w) const {
  w.I32(PlayerId);
  Name.Encode(w);
  w.U8(Passed);
  PlayerName.Encode(w);
  HallName.Encode(w);
  w.F64(TurnTime);
  w.U16(Territory);
  w.U8(Destroyed);
  w.U8(DestroyedAsHuman);
  w.U8(HumanVictimCount);
  // All kMaxStates victim entries are written whatever HumanVictimCount says; index 0 is left out.
  for (int i = 1; i <= kMaxStates; ++i) w.U8(HumanVictims[i]);
  w.Zeros(1);
  w.I16(Captured);
  w.U8(Alive);
  w.Zeros(3);
  w.I32(Money);
  w.U8(GeneralsCount);
  w.U8(Hoarding);
  w.U16(Sown);
  w.I32(Grain);
  // Trust and Grudge interleave per state: Trust of state 1, Grudge of state 1, Trust of state 2,
  // and so on.
  for (int j = 1; j <= kMaxStates; ++j) {
    w.U8(Relation[j].Trust);
    w.U8(Relation[j].Grudge);
  }
  w.I32(Character);
  // Science is numbered from 0, so all kSciences entries are written in ScienceIndex order, 24
  // bytes each.
  for (const auto& s : Science) s.Encode(w);
  w.I32(Peasants);
  w.I32(Scientists);
  w.I32(Soldiers);
  w.I32(FreeSoldiers);
  w.I32(FreeScientists);
  for (int e = 1; e <= kMaxStates; ++e) Front[e].Encode(w);
  w.U8(Neighbours);
  w.U8(BattleMorale);
  w.Zeros(2);
  w.I32(AttacksSuffered);
  w.Zeros(4);
}

TGos TGos::Decode(ByteReader& r) {
  TGos g;
  g.PlayerId = r.I32();
  g.Name = ShortString<13>::Decode(r);
  g.Passed = r.U8();
  g.PlayerName = ShortString<13>::Decode(r);
  g.HallName = ShortString<14>::Decode(r);
  g.TurnTime = r.F64();
  g.Territory = r.U16();
  g.Destroyed = r.U8();
  g.DestroyedAsHuman = r.U8();
  g.HumanVictimCount = r.U8();
  for (int i = 1; i <= kMaxStates; ++i) g.HumanVictims[i] = r.U8();
  r.Skip(1);
  g.Captured = r.I16();
  g.Alive = r.U8();
  r.Skip(3);
  g.Money = r.I32();
  g.GeneralsCount = r.U8();
  g.Hoarding = r.U8();
  g.Sown = r.U16();
  g.Grain = r.I32();
  for (int j = 1; j <= kMaxStates; ++j) {
    g.Relation[j].Trust = r.U8();
    g.Relation[j].Grudge = r.U8();
  }
  g.Character = r.I32();
  for (auto& s : g.Science) s = TScience::Decode(r);
  g.Peasants = r.I32();
  g.Scientists = r.I32();
  g.Soldiers = r.I32();
  g.FreeSoldiers = r.I32();
  g.FreeScientists = r.I32();
  for (int e = 1; e <= kMaxStates; ++e) g.Front[e] = TFront::Decode(r);
  g.Neighbours = r.U8();
  g.BattleMorale = r.U8();
  r.Skip(2);
  g.AttacksSuffered = r.I32();
  r.Skip(4);
  return g;
}

void TGeneral::Encode(ByteWriter& w) const {
  w.U8(Id);
  Name.Encode(w);
  // The values go out in the order of this list, one byte each; the pointer list in Decode must
  // name the same fields in the same order.
  for (std::uint8_t v : {Front, Owner, Age, MaxAge, Speed, Mastery, Morale, Grade, Mode}) w.U8(v);
  w.Zeros(1);
}

TGeneral TGeneral::Decode(ByteReader& r) {
  TGeneral g;
  g.Id = r.U8();
  g.Name = ShortString<13>::Decode(r);
  for (std::uint8_t* v : {&g.Front, &g.Owner, &g.Age, &g.MaxAge, &g.Speed, &g.Mastery, &g.Morale, &g.Grade, &g.Mode}) {
    *v = r.U8();
  }
  r.Skip(1);
  return g;
}

void THistoryYear::Encode(ByteWriter& w) const {
  // Levels goes out byte for byte, one per science, then two padding bytes: 6 + 2 + 4 + 4 + 2 + 2
  // + 2 + 2 = 24, the record's kSize.
  w.Raw(Levels);
  w.Zeros(2);
  w.I32(Harvest);
  w.I32(Peasants);
  w.U16(Territory);
  w.U16(Scientists);
  w.U16(Soldiers);
  w.Zeros(2);
}

THistoryYear THistoryYear::Decode(ByteReader& r) {
  THistoryYear h;
  for (auto& level : h.Levels) level = r.U8();
  r.Skip(2);
  h.Harvest = r.I32();
  h.Peasants = r.I32();
  h.Territory = r.U16();
  h.Scientists = r.U16();
  h.Soldiers = r.U16();
  r.Skip(2);
  return h;
}

void TMessage::Encode(ByteWriter& w) const {
  w.U8(Kind);
  w.U8(Recipient);
  w.Zeros(2);
  w.I32(Color);
  Text.Encode(w);
}

TMessage TMessage::Decode(ByteReader& r) {
  TMessage m;
  m.Kind = r.U8();
  m.Recipient = r.U8();
  r.Skip(2);
  m.Color = r.I32();
  m.Text = ShortString<255>::Decode(r);
  return m;
}

}  // namespace quorvel

#pragma once
// The element classes of one management unit and the sets that hold each level:
//
//   TLHC (lhc.h) > TOddeleniMN > TOddeleni > TDilecMN > TDilec > TPorostMN > TPorost
//   TPorost > TPorostniSkupinaMN | TBezlesiMN | TJinyPozemekMN | TOstatniMN, and its TFPole
//   TPorostniSkupina > TEtazMN > TEtaz > TDrevinaMN > TDrevina > TPoskozeniMN > TPoskozeni
//   TEtaz > TZalesneniMN > TZalesneni
//   every TLesniPrvek may hold TKategorie1MN, TZvlStMN, TOrg_UrovenMN
//
// A set is a child of its owner element and the elements are children of the set. Child sets
// are made by their getters on first use and kept by reference number, so a set freed
// elsewhere is made again rather than read through a dangling pointer.
//
// The families live in headers of their own: unit_element.h (the bases), stand_elements.h,
// areal_elements.h, storey_elements.h, attribute_elements.h and unit_sets.h.
#include "forest_model/unit_sets.h"

// The subclasses registered in place of their bases, so that elements made by class name are
// of these; code that tests an element's class tests the base.
class TOddeleniMoje : public Derive<TOddeleniMoje, TOddeleni> {
public:
    using Derive::Derive;
};
class TDilecMoje : public Derive<TDilecMoje, TDilec> {
public:
    using Derive::Derive;
};
class TPorostMoje : public Derive<TPorostMoje, TPorost> {
public:
    using Derive::Derive;
};
class TPorostniSkupinaMoje : public Derive<TPorostniSkupinaMoje, TPorostniSkupina> {
public:
    using Derive::Derive;
};

// Registers the classes of the forest unit, once, in their fixed order (the base classes and
// the framework's first), then RegisterMultiValuedClasses, and builds the flat facade's
// property list.
void RegisterForestClasses();
// The level sets and the organisation level, which the programs do not register: for the tools
// that write a whole unit to a model file and read it back, so that the file names only
// registered classes.
void RegisterWholeUnitClasses();
// The sets of special statuses, codes and owner numbers and their value elements, which an
// element keeps as named children: registered so that a model file reads them back as such.
void RegisterMultiValuedClasses();

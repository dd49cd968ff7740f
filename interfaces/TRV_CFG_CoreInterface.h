/*
 * Describes the table of virtual operations through which a plug-in calls back into the host, and
 * gives hosts a shortcut for filling the positions they do not serve. Inside the class one macro
 * declares a numbered placeholder for each unused position, so the named operations land on fixed
 * indexes. After the class, a second set of macros expands to matching overrides that all answer
 * the same failure code. The two lists of numbers must stay in step: a placeholder without an
 * override leaves the host class abstract, and an override without a placeholder does not compile.
 */
#ifndef TRV_CFG_COREINTERFACE_H
#define TRV_CFG_COREINTERFACE_H

#include <QString>
#include <QtGlobal>

// The configurator's service interface. The host implements it and hands it to
// every plug-in through TRV_CFG_PluginInterface::initialize. The table of virtual
// operations is a binary contract: positions never move, unused positions stay
// reserved. A plug-in calls positions 0, 2, 19, 59, 60 and 65 only.

#if defined(TRV_CFG_BUILD_PLUGIN)
#define TRV_CFG_CORE_EXPORT Q_DECL_EXPORT
#else
// Any source that does not define TRV_CFG_BUILD_PLUGIN before including this header sees the class
// as imported. On Windows the two forms differ in linkage, so the define has to be the same for a
// whole module, not set in single files.
#define TRV_CFG_CORE_EXPORT Q_DECL_IMPORT
#endif

// The plug-in interface header repeats this typedef. C++ accepts the repetition as long as both
// name the same type, so a change here has to be made there too, or a source including both stops
// compiling.
typedef quint32 TRV_CFG_Result;

// Declares one placeholder slot. The number is pasted into the name, so RESERVED(7) becomes
// reserved7, a name of its own that an override can address. The semicolon is part of the macro,
// which is why the uses below carry none. It is undefined again after the class, so it does not
// leak into sources that include this header.
#define TRV_CFG_CORE_RESERVED(n) virtual TRV_CFG_Result reserved##n() = 0;

// The order of declaration is the layout: each virtual function takes the next table position, and
// both sides are compiled against these indexes, not against names. With 8-byte pointers, position
// 19 is found 152 bytes into the table. Inserting, removing or reordering a virtual function
// shifts all that follow, and a plug-in built earlier would then call the wrong operation without
// any error from compiler or linker. There is no virtual destructor here because it would take up
// table space too and move notifyConfigurationChanged away from position 0.
class TRV_CFG_CORE_EXPORT TRV_CFG_CoreInterface
{
public:
    // Has to be spelled out because declaring the copy and move constructors below suppresses the
    // implicit default constructor, and an implementing host class needs one for its base. These
    // five members are not virtual, so they take no table position.
    TRV_CFG_CoreInterface() = default;
    TRV_CFG_CoreInterface(const TRV_CFG_CoreInterface&) = default;
    TRV_CFG_CoreInterface(TRV_CFG_CoreInterface&&) = default;
    TRV_CFG_CoreInterface& operator=(const TRV_CFG_CoreInterface&) = default;
    TRV_CFG_CoreInterface& operator=(TRV_CFG_CoreInterface&&) = default;

    /* 0 */ virtual TRV_CFG_Result notifyConfigurationChanged() = 0;
    // Holds position 1, so that getConfigurationName stays at 2.
    TRV_CFG_CORE_RESERVED(1)
    /* 2 */ virtual TRV_CFG_Result getConfigurationName(QString& name) = 0;
    // Sixteen placeholders, 3 to 18, keep getSilentSave at position 19. To give one of them a real
    // operation, replace its line in place with exactly one virtual function; the count, and so
    // the later positions, then stays as it is.
    TRV_CFG_CORE_RESERVED(3)
    TRV_CFG_CORE_RESERVED(4)
    TRV_CFG_CORE_RESERVED(5)
    TRV_CFG_CORE_RESERVED(6)
    TRV_CFG_CORE_RESERVED(7)
    TRV_CFG_CORE_RESERVED(8)
    TRV_CFG_CORE_RESERVED(9)
    TRV_CFG_CORE_RESERVED(10)
    TRV_CFG_CORE_RESERVED(11)
    TRV_CFG_CORE_RESERVED(12)
    TRV_CFG_CORE_RESERVED(13)
    TRV_CFG_CORE_RESERVED(14)
    TRV_CFG_CORE_RESERVED(15)
    TRV_CFG_CORE_RESERVED(16)
    TRV_CFG_CORE_RESERVED(17)
    TRV_CFG_CORE_RESERVED(18)
    /* 19 */ virtual TRV_CFG_Result getSilentSave(bool* silent) = 0;
    // Thirty-nine placeholders, 20 to 58, put getIntegerSetting at 59 and getConfigurationsFolder
    // directly after it at 60. The numbers in the macro arguments and in the comments are labels
    // only: the compiler counts declarations, so a skipped or doubled line moves the table even if
    // the labels look right.
    TRV_CFG_CORE_RESERVED(20)
    TRV_CFG_CORE_RESERVED(21)
    TRV_CFG_CORE_RESERVED(22)
    TRV_CFG_CORE_RESERVED(23)
    TRV_CFG_CORE_RESERVED(24)
    TRV_CFG_CORE_RESERVED(25)
    TRV_CFG_CORE_RESERVED(26)
    TRV_CFG_CORE_RESERVED(27)
    TRV_CFG_CORE_RESERVED(28)
    TRV_CFG_CORE_RESERVED(29)
    TRV_CFG_CORE_RESERVED(30)
    TRV_CFG_CORE_RESERVED(31)
    TRV_CFG_CORE_RESERVED(32)
    TRV_CFG_CORE_RESERVED(33)
    TRV_CFG_CORE_RESERVED(34)
    TRV_CFG_CORE_RESERVED(35)
    TRV_CFG_CORE_RESERVED(36)
    TRV_CFG_CORE_RESERVED(37)
    TRV_CFG_CORE_RESERVED(38)
    TRV_CFG_CORE_RESERVED(39)
    TRV_CFG_CORE_RESERVED(40)
    TRV_CFG_CORE_RESERVED(41)
    TRV_CFG_CORE_RESERVED(42)
    TRV_CFG_CORE_RESERVED(43)
    TRV_CFG_CORE_RESERVED(44)
    TRV_CFG_CORE_RESERVED(45)
    TRV_CFG_CORE_RESERVED(46)
    TRV_CFG_CORE_RESERVED(47)
    TRV_CFG_CORE_RESERVED(48)
    TRV_CFG_CORE_RESERVED(49)
    TRV_CFG_CORE_RESERVED(50)
    TRV_CFG_CORE_RESERVED(51)
    TRV_CFG_CORE_RESERVED(52)
    TRV_CFG_CORE_RESERVED(53)
    TRV_CFG_CORE_RESERVED(54)
    TRV_CFG_CORE_RESERVED(55)
    TRV_CFG_CORE_RESERVED(56)
    TRV_CFG_CORE_RESERVED(57)
    TRV_CFG_CORE_RESERVED(58)
    /* 59 */ virtual TRV_CFG_Result getIntegerSetting(int key, int* value) = 0;
    /* 60 */ virtual TRV_CFG_Result getConfigurationsFolder(QString& folder) = 0;
    // Four placeholders, 61 to 64, before position 65. The operation there returns a plain int,
    // unlike the others, so its result should not be handled as a TRV_CFG_Result without checking
    // what the host answers.
    TRV_CFG_CORE_RESERVED(61)
    TRV_CFG_CORE_RESERVED(62)
    TRV_CFG_CORE_RESERVED(63)
    TRV_CFG_CORE_RESERVED(64)
    /* 65 */ virtual int getBrowseStartDirectory(QString& directory) = 0;
    // The tail, 66 to 85, brings the table to 86 positions: 6 named operations and 80
    // placeholders. No named operation follows, yet the entries still count, because a caller that
    // knows the full table may reach into them.
    TRV_CFG_CORE_RESERVED(66)
    TRV_CFG_CORE_RESERVED(67)
    TRV_CFG_CORE_RESERVED(68)
    TRV_CFG_CORE_RESERVED(69)
    TRV_CFG_CORE_RESERVED(70)
    TRV_CFG_CORE_RESERVED(71)
    TRV_CFG_CORE_RESERVED(72)
    TRV_CFG_CORE_RESERVED(73)
    TRV_CFG_CORE_RESERVED(74)
    TRV_CFG_CORE_RESERVED(75)
    TRV_CFG_CORE_RESERVED(76)
    TRV_CFG_CORE_RESERVED(77)
    TRV_CFG_CORE_RESERVED(78)
    TRV_CFG_CORE_RESERVED(79)
    TRV_CFG_CORE_RESERVED(80)
    TRV_CFG_CORE_RESERVED(81)
    TRV_CFG_CORE_RESERVED(82)
    TRV_CFG_CORE_RESERVED(83)
    TRV_CFG_CORE_RESERVED(84)
    TRV_CFG_CORE_RESERVED(85)

protected:
    // Protected and not virtual, so deleting the object through a TRV_CFG_CoreInterface pointer
    // does not compile. A plug-in receives the pointer for use only; the lifetime of the object
    // stays with the host's own class.
    ~TRV_CFG_CoreInterface() = default;
};

#undef TRV_CFG_CORE_RESERVED

// Key of getIntegerSetting that answers the default OPC UA server port.
#define TRV_CFG_SETTING_DEFAULT_UA_PORT 4980

// Hosts that serve only the six operations above implement every reserved
// position with this macro inside their class body.
#define TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(n)                                                     \
    TRV_CFG_Result reserved##n() override                                                          \
    {                                                                                              \
        return 0x80400000u;                                                                        \
    }
// Expands to 80 overrides, the numbers 1 to 85 without 2, 19, 59, 60 and 65. Position 0 is a named
// operation as well and has no entry. The order of this list does not matter, since an override
// takes the position of the function it overrides. A host that wants to serve one of these
// positions itself cannot add its own version beside this macro, as that would define the function
// twice; it has to use the single-position macro for the others. When a placeholder in the class
// becomes a named operation, its line here has to go, because the override would no longer find a
// base function.
#define TRV_CFG_CORE_IMPLEMENT_RESERVED                                                            \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(1)                                                         \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(3)                                                         \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(4)                                                         \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(5)                                                         \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(6)                                                         \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(7)                                                         \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(8)                                                         \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(9)                                                         \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(10)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(11)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(12)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(13)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(14)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(15)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(16)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(17)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(18)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(20)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(21)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(22)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(23)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(24)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(25)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(26)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(27)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(28)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(29)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(30)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(31)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(32)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(33)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(34)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(35)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(36)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(37)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(38)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(39)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(40)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(41)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(42)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(43)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(44)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(45)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(46)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(47)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(48)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(49)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(50)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(51)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(52)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(53)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(54)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(55)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(56)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(57)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(58)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(61)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(62)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(63)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(64)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(66)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(67)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(68)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(69)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(70)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(71)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(72)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(73)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(74)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(75)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(76)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(77)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(78)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(79)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(80)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(81)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(82)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(83)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(84)                                                        \
    TRV_CFG_CORE_IMPLEMENT_RESERVED_ONE(85)

#endif // TRV_CFG_COREINTERFACE_H

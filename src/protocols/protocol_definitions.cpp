// The library's definitions in the notation of README.md. Timings and layouts are facts about
// the remotes (their encoder chips, public write-ups and measured captures), written down in
// our own notation. The first part holds the protocols of the field under their customary
// names; the second the signals of the built-in rows that no customary name covers, named after
// their rows.
#include "protocols/protocol_definitions.h"

namespace vireo::protocols {

// Returns one string literal holding every definition; it lives for the whole program, so the
// pointer stays valid. Its lines follow the grammar ParseDefinitions reads: a header at column 0,
// then indented bits, bits2, same, fields, frame, repeat and ending lines, with '#' starting a
// comment. Headers without unit= keep unit 1, so the second part's bare numbers are microseconds.
// The m suffix means milliseconds: -25m is a 25000 us gap.
const char* DefinitionText() {
    // Two raw literals joined by adjacent-literal concatenation form one text. The leading newline
    // makes an empty first line, which the parser skips but still counts in error line numbers.
    // Worked examples: Tokens drops quotes, so alias="Gemini-C17 (31.36K)","Gemini-C10 (31.36K)"
    // becomes one token whose comma split gives two aliases. NEC1's ^108m pads each frame to
    // 108000 us, RC6's T:1x2 doubles the trailer's symbol durations, (D>>5):1a2 sends one bit with
    // the bits2 set, and 0k gives carrier 0.
    return R"def(
# ---- NEC and its relatives: 564 us units, a 1 is a burst and three units of gap
NEC1 38k unit=564 lsb alias=NEC,uPD6121G,TC9028,"uPD6122-001 -002" like=NEC2,Pioneer
  bits 1,-1 | 1,-3
  fields D:8 S:8=~D F:8
  frame 16,-8 D:8 S:8 F:8 ~F:8 1 ^108m
  repeat 16,-4 1 ^108m
NEC2 38k unit=564 lsb like=NEC1,Pioneer
  bits 1,-1 | 1,-3
  fields D:8 S:8=~D F:8
  frame 16,-8 D:8 S:8 F:8 ~F:8 1 ^108m
NECx1 38k unit=564 lsb alias=NECx,TC9012 like=NECx2,Samsung32
  bits 1,-1 | 1,-3
  fields D:8 S:8=D F:8
  frame 8,-8 D:8 S:8 F:8 ~F:8 1 ^108m
  repeat 8,-8 D:1 1 ^108m
NECx2 38k unit=564 lsb like=NECx1,Samsung32
  bits 1,-1 | 1,-3
  fields D:8 S:8=D F:8
  frame 8,-8 D:8 S:8 F:8 ~F:8 1 ^108m
NEC1-f16 38k unit=564 lsb alias=NEC-f16,uPD6121G-001 like=NEC2-f16
  bits 1,-1 | 1,-3
  fields D:8 S:8=~D F:16
  frame 16,-8 D:8 S:8 F:16 1 ^108m
  repeat 16,-4 1 ^108m
NEC2-f16 38k unit=564 lsb like=NEC1-f16
  bits 1,-1 | 1,-3
  fields D:8 S:8=~D F:16
  frame 16,-8 D:8 S:8 F:16 1 ^108m
NECx-f16 38k unit=564 lsb like=Samsung32
  bits 1,-1 | 1,-3
  fields D:8 S:8=D F:16
  frame 8,-8 D:8 S:8 F:16 1 ^108m
NEC1-rnc 38k unit=564 lsb like=NEC1-f16
  bits 1,-1 | 1,-3
  fields D:8 S:8=~D F:8
  frame 16,-8 D:8 S:8 F:8 ~(((F&15)<<4)|(F>>4)):8 1 ^108m
  repeat 16,-4 1 ^108m
NEC42 38k unit=564 lsb alias=Aiwa-NEC,LC7461M-C13 like=Sanyo,Aiwa
  bits 1,-1 | 1,-3
  fields D:13 S:13=~D F:8
  frame 16,-8 D:13 S:13 F:8 ~F:8 1 ^108m
  repeat 16,-4 1 ^108m
NEC48 38k unit=564 lsb
  bits 1,-1 | 1,-3
  fields D:8 S:8=~D F:8 E:8
  frame 16,-8 D:8 S:8 F:8 ~F:8 E:8 ~E:8 1 ^108m
  repeat 16,-4 1 ^108m
Apple 38.4k unit=564 lsb
  bits 1,-1 | 1,-3
  fields PairID:8 F:7
  frame 16,-8 0xEE:8 0x87:8 PairID:8 F:7 (1^par((PairID<<7)|F)):1 1 ^108m
  repeat 16,-4 1 ^108m
Pioneer 40k unit=564 lsb like=NEC2,NEC1
  bits 1,-1 | 1,-3
  fields D:8 S:8=~D F:8
  frame 16,-8 D:8 S:8 F:8 ~F:8 1 ^108m
TiVo 38.4k unit=564 lsb
  bits 1,-1 | 1,-3
  fields U:4 F:8
  frame 16,-8 133:8 48:8 F:8 U:4 ~F:4@4 1 ^108m
  repeat 16,-4 1 ^108m
Samsung32 38k unit=550 lsb like=NECx2,NECx1,NECx-f16
  bits 1,-1 | 1,-3
  fields D:8 S:8=D F:8
  frame 8,-8 D:8 S:8 F:8 ~F:8 1 ^108m
Samsung20 38.4k unit=564 lsb
  bits 1,-1 | 1,-3
  fields D:6 S:6 F:8
  frame 8,-8 D:6 S:6 F:8 1 ^60m
Samsung36 38k unit=500 lsb
  bits 1,-1 | 1,-3
  fields D:8 S:8 E:4 F:8
  frame 9,-9 D:8 S:8 1,-9 E:4 F:8 ~F:8 1 -118
Samsung48 38k unit=550 lsb
  bits 1,-1 | 1,-3
  fields D:8 S:8 E:8 F:8
  frame 8,-8 D:8 S:8 E:8 ~E:8 F:8 ~F:8 1 ^108m
Aiwa 38k unit=550 lsb alias=Sanyo-NEC like=NEC42,Sanyo
  bits 1,-1 | 1,-3
  fields D:8 S:5 F:8
  frame 16,-8 D:8 S:5 ~D:8 ~S:5 F:8 ~F:8 1 -42
  repeat 16,-8 1 -165
Sanyo 38k unit=562.5 lsb like=NEC42,Aiwa
  bits 1,-1 | 1,-3
  fields D:8 S:5 F:8
  frame 16,-8 D:8 S:5 ~D:8 ~S:5 F:8 ~F:8 1 -42
  repeat 16,-8 1 -178
Kathrein 38k unit=540 lsb
  bits 1,-1 | 1,-3
  fields D:4 F:8
  frame 16,-8 D:4 ~D:4 F:8 ~F:8 1 ^105m
  repeat 16,-8 F:8 1 ^105m
Vincent 38k unit=1 msb
  bits 550,-550 | 550,-1540
  fields D:16 F:16
  frame 2500,-4600 D:16 F:16 550 -40m
Entone 36k unit=458 lsb
  bits 1,-1 | 1,-3
  fields D:8 F:8
  frame 8,-4 0x25:8 0xD0:8 D:8 F:8 (D^F^0xF5):8 1 -173
Elan 40.2k unit=398 msb
  bits 1,-1 | 1,-2
  fields D:8 F:8
  frame 3,-2 D:8 ~D:8 2,-2 F:8 ~F:8 1 ^50m
Emerson 36.7k unit=872 lsb
  bits 1,-1 | 1,-3
  fields D:6 F:6
  frame 4,-4 D:6 F:6 ~D:6 ~F:6 1 -39
Logitech 38k unit=127 lsb
  bits 3,-4 | 3,-8
  fields D:4 F:8
  frame 31,-36 D:4 ~D:4 F:8 ~F:8 3 -50m
Proton 38k unit=500 lsb like=Proton-40
  bits 1,-1 | 1,-3
  fields D:8 F:8
  frame 16,-8 D:8 1,-8 F:8 1 ^63m
Proton-40 40.5k unit=500 lsb like=Proton
  bits 1,-1 | 1,-3
  fields D:8 F:8
  frame 16,-8 D:8 1,-8 F:8 1 ^63m
Konka 38k unit=500 msb alias="KONKA KK-Y261"
  bits 1,-3 | 1,-5
  fields D:8 F:8
  frame 6,-6 D:8 F:8 1,-8 1 -46m
GI-Cable 38.7k unit=490 lsb alias=G.I.Cable
  bits 1,-4.5 | 1,-9
  fields D:4 F:8
  frame 18,-9 F:8 D:4 (0-(D+nsum(F))):4 1 -84
  repeat 18,-4.5 1 -178
Jerrold 0k unit=44 lsb
  bits 1,-7.5m | 1,-11.5m
  fields F:5
  frame F:5 1 -23.5m
Viewstar 50.5k unit=337 lsb
  bits 1,-8 | 1,-5
  fields F:5
  frame F:5 1 ^17m
Akai 38k unit=289 lsb
  bits 1,-2.6 | 1,-6.3
  fields D:3 F:7
  frame D:3 F:7 1 ^25.3m
Archer 0k unit=12 lsb
  bits 1,-3.3m | 1,-4.7m
  fields F:5
  frame F:5 1 -9.7m
Barco 0k unit=10 lsb
  bits 1,-5 | 1,-15
  fields D:5 F:6
  frame 1,-25 D:5 F:6 1,-25 1 -120m
Mitsubishi 32.6k unit=300 lsb alias=MIT-C8D8
  bits 1,-3 | 1,-7
  fields D:8 F:8
  frame D:8 F:8 1 -80
Panasonic_Old 57.6k unit=833 lsb
  bits 1,-1 | 1,-3
  fields D:5 F:6
  frame 4,-4 D:5 F:6 ~D:5 ~F:6 1 -44m
Bose 38k unit=1 lsb
  bits 550,-437 | 550,-1425
  fields F:8
  frame 1060,-1425 F:8 ~F:8 550 -40m
Dish 57.6k unit=400 msb alias=Dish_Network
  bits 1,-7 | 1,-4
  fields F:6 U:5 D:5
  frame 1,-15 F:6 U:5 D:5 1 -15
  repeat F:6 U:5 D:5 1 -15
DirecTV 38k unit=600 msb
  bits 1,-1 | 1,-2 | 2,-1 | 2,-2
  fields D:4 F:8
  frame 10,-2 D:4 F:8 ((7*((F>>6)&3))+(5*((F>>4)&3))+(3*((F>>2)&3))+(F&3)):4 1 -50
  repeat 5,-2 D:4 F:8 ((7*((F>>6)&3))+(5*((F>>4)&3))+(3*((F>>2)&3))+(F&3)):4 1 -50
FDC 38k unit=1 lsb
  bits 300,-220 | 300,-715
  fields D:14 X:6=0 F:12 Y:8=0
  frame 2085,-966 D:14 X:6 F:12 Y:8 300 ^60m
Roomba 38k unit=1 msb alias=iRobot
  bits 930,-2790 | 2790,-930
  fields F:7
  frame 2790,-930 F:7 -18m
Lutron 40k unit=2300 msb
  bits -1 | 1
  fields X:24
  frame 255:8 X:24 0:4 -25m
Pentax 38k unit=1000 msb
  bits 1,-1 | 1,-3
  fields F:6
  frame 13,-3 F:6 1 ^60m
Nikon 38.4k unit=1 msb
  bits 500,-1500 | 500,-3500
  fields F:2=1
  frame 2200,-27100 F:2 500 ^60m
RCCAR 38k unit=1 lsb alias=RC-car
  bits 600,-900 | 600,-450
  fields F:13
  frame 2000,-2000 F:13 600 -40m
F12 37.9k unit=422 lsb
  bits 1,-3 | 3,-1
  fields D:3 S:1 F:8
  frame D:3 S:1 F:8 -80 D:3 S:1 F:8 -80
Zenith 40k unit=520 msb
  bits 1,-10 | 1,-1,1,-8
  fields F:8
  frame 1,-10 F:8 -90m
Motorola 32.7k unit=500 lsb
  bits -1,1 | 1,-1
  fields F:8
  frame 1,-1 1:1 F:8 1:1 -40m
# LG air conditioners: 28 bits, an address byte, 16 bits of settings and their nibble sum.
LG-AC 38k unit=1 msb alias=LG28,LG-AC28
  bits 550,-550 | 550,-1600
  fields A:8=0x88 D:16
  frame 8500,-4250 A:8 D:16 nsum(D):4 550 -50m
LG2-AC 38k unit=1 msb alias=LG2
  bits 550,-550 | 550,-1600
  fields A:8=0x88 D:16
  frame 3200,-9900 A:8 D:16 nsum(D):4 550 -50m
# ---- Kaseikyo: 432 us units, a vendor code of 16 bits and a check
Kaseikyo 37k unit=432 lsb
  bits 1,-1 | 1,-3
  fields M:16 D:4 S:8 F:8 E:4
  frame 8,-4 M:16 nxor(M):4 D:4 S:8 F:8 E:4 (D^nxor(S)^nxor(F)^E):4 1 -173
Panasonic 37k unit=432 lsb alias="LC7464M Panasonic"
  bits 1,-1 | 1,-3
  fields D:8 S:8 F:8
  frame 8,-4 2:8 32:8 D:8 S:8 F:8 (D^S^F):8 1 -173
Panasonic2 37k unit=432 lsb
  bits 1,-1 | 1,-3
  fields D:8 S:8 X:8 F:8
  frame 8,-4 2:8 32:8 D:8 S:8 X:8 F:8 (D^S^X^F):8 1 -173
Denon-K 37k unit=432 lsb
  bits 1,-1 | 1,-3
  fields D:4 S:4 F:12
  frame 8,-4 84:8 50:8 0:4 D:4 S:4 F:12 ((D<<4)^S^((F&15)<<4)^(F>>4)):8 1 -173
JVC-48 37k unit=432 lsb
  bits 1,-1 | 1,-3
  fields D:8 S:8 F:8
  frame 8,-4 3:8 1:8 D:8 S:8 F:8 (D^S^F):8 1 -173
Sharp-K 38k unit=400 lsb alias=SharpDVD
  bits 1,-1 | 1,-3
  fields D:4 S:8 F:8 E:4=1
  frame 8,-4 170:8 90:8 15:4 D:4 S:8 F:8 E:4 (D^nxor(S)^nxor(F)^E):4 1 -42
Mitsubishi-K 37k unit=432 lsb
  bits 1,-1 | 1,-3
  fields D:8 S:8 F:8
  frame 8,-4 35:8 203:8 3:4 D:8 S:8 F:8 (nxor(D)^nxor(S)^nxor(F)):4 1 -100
Teac-K 37k unit=432 lsb
  bits 1,-1 | 1,-3
  fields D:4 S:8 F:8
  frame 8,-4 67:8 83:8 0:4 D:4 S:8 F:8 (bxor((D<<4)^S^F)):8 1 -100
Fujitsu 37k unit=432 lsb
  bits 1,-1 | 1,-3
  fields E:4 D:8 S:8 F:8
  frame 8,-4 20:8 99:8 0:4 E:4 D:8 S:8 F:8 1 -110
Fujitsu-56 37k unit=432 lsb
  bits 1,-1 | 1,-3
  fields E:4 D:8 S:8 X:8 F:8
  frame 8,-4 20:8 99:8 0:4 E:4 D:8 S:8 X:8 F:8 1 -110
Kaseikyo56 37k unit=432 lsb
  bits 1,-1 | 1,-3
  fields M:16 D:4 S:8 E:8 F:8
  frame 8,-4 M:16 nxor(M):4 D:4 S:8 E:8 F:8 (bxor((D<<4)^S^E^F)):8 1 -173
# ---- JVC, Sharp, Denon
JVC 38k unit=527 lsb alias=Victor-C8D8
  bits 1,-1 | 1,-3
  fields D:8 F:8
  frame 16,-8 D:8 F:8 1 ^59.08m
  repeat D:8 F:8 1 ^59.08m
JVC-56 38k unit=527 lsb
  bits 1,-1 | 1,-3
  fields D:8 S:8 F:8
  frame 16,-8 D:8 S:8 F:8 1 ^59.08m
  repeat D:8 S:8 F:8 1 ^59.08m
Sharp 38k unit=1 lsb alias="Sharp(IX0773CE)"
  bits 320,-680 | 320,-1680
  fields D:5 F:8
  frame D:5 F:8 1:1 0:1 320 -40m D:5 ~F:8 0:1 1:1 320 -40m
Denon 38k unit=1 lsb
  bits 264,-792 | 264,-1848
  fields D:5 F:8
  frame D:5 F:8 0:2 264 -43.5m D:5 ~F:8 3:2 264 -43.5m
Sharp14 38k unit=1 lsb alias="row 22"
  bits 344,-706 | 344,-1766
  fields D:5 F:8
  frame D:5 F:8 1:1 344 -40m
SharpLX0773 38k unit=1 lsb alias="Sharp(LX0773)"
  bits 619,-459 | 619,-1440
  fields D:5 F:8 E:2
  frame D:5 F:8 E:2 619 -40m
Sharp{1} 38k unit=1 lsb
  bits 320,-680 | 320,-1680
  fields D:5 F:8
  frame D:5 F:8 1:1 0:1 320 -40m
Sharp{2} 38k unit=1 lsb
  bits 320,-680 | 320,-1680
  fields D:5 F:8
  frame D:5 ~F:8 0:1 1:1 320 -40m
Denon{1} 38k unit=1 lsb
  bits 264,-792 | 264,-1848
  fields D:5 F:8
  frame D:5 F:8 0:2 264 -43.5m
Denon{2} 38k unit=1 lsb
  bits 264,-792 | 264,-1848
  fields D:5 F:8
  frame D:5 ~F:8 3:2 264 -43.5m
JVC{2} 38k unit=527 lsb
  bits 1,-1 | 1,-3
  fields D:8 F:8
  frame D:8 F:8 1 ^59.08m
Dgtec 38k unit=560 lsb
  bits 1,-1 | 1,-3
  fields D:8 F:8
  frame 16,-8 D:8 F:8 ~F:8 1 ^108m
  repeat 16,-4 1 ^108m
F32 37.9k unit=422 msb
  bits 1,-3 | 3,-1
  fields D:8 S:8 F:8 E:8
  frame D:8 S:8 F:8 E:8 -100m
Lumagen 38.4k unit=416 msb
  bits 1,-6 | 1,-12
  fields D:4 F:7
  frame D:4 (1^par((D<<7)|F)):1 F:7 1 -26m
PaceMSS 38k unit=630 msb
  bits 1,-7 | 1,-11
  fields D:1 F:8 T:1=0
  frame 1,-5 1,-5 T:1 D:1 F:8 1 ^120m
Revox 0k unit=15 lsb
  bits 1,-9 | 1,-19
  fields D:5 F:6
  frame 1,-29 0:1 D:5 F:6 1,-29 1 -20m
X10 40k unit=565 lsb
  bits 2,-12 | 7,-7
  fields F:5
  frame 7,-7 F:5 ~F:5 21 -7
DishPlayer 38.4k unit=535 msb
  bits 1,-5 | 1,-3
  fields F:6 S:5 D:2
  frame 1,-11 F:6 S:5 D:2 1 -11
  repeat F:6 S:5 D:2 1 -11
# ---- Sony: pulse width, 600 us units, a frame every 45 ms
Sony12 40k unit=600 lsb alias=Sony,uPD6124
  bits 1,-1 | 2,-1
  fields F:7 D:5
  frame 4,-1 F:7 D:5 ^45m
Sony15 40k unit=600 lsb alias=uPD6124-D7C8
  bits 1,-1 | 2,-1
  fields F:7 D:8
  frame 4,-1 F:7 D:8 ^45m
Sony20 40k unit=600 lsb alias=uPD6124-D7C13
  bits 1,-1 | 2,-1
  fields F:7 D:5 S:8
  frame 4,-1 F:7 D:5 S:8 ^45m
Sony8 40k unit=600 lsb
  bits 1,-1 | 2,-1
  fields F:8
  frame 4,-1 F:8 ^45m
# ---- Philips RC-5 and relatives: biphase, 889 us half bits, a 1 is gap then burst
RC5 36k unit=889 msb alias="SAA3010 RC-5"
  bits 1,-1 | -1,1
  fields D:5 F:7 T:1=0
  frame 1:1 ~F:1@6 T:1 D:5 F:6 ^114m
RC5x 36k unit=889 msb
  bits 1,-1 | -1,1
  fields D:5 S:7 F:6 T:1=0
  frame 1:1 ~S:1@6 T:1 D:5 -4,4 S:6 F:6 ^114m
RC5-7F 36k unit=889 msb like=Streamzap,StreamZap-57
  bits 1,-1 | -1,1
  fields D:6 F:7 T:1=0
  frame 1:1 ~D:1@5 T:1 D:5 F:7 ^114m
Streamzap 36k unit=889 msb like=RC5-7F,StreamZap-57
  bits 1,-1 | -1,1
  fields D:6 F:6 T:1=0
  frame 1:1 ~F:1@5 T:1 D:6 F:6 ^114m
StreamZap-57 57k unit=889 msb like=Streamzap,RC5-7F
  bits 1,-1 | -1,1
  fields D:6 F:6 T:1=0
  frame 1:1 ~F:1@5 T:1 D:6 F:6 ^114m
# ---- RC-6: biphase, 444 us half bits, a 1 is burst then gap; the trailer bit is twice as long
RC6-0-16 36k unit=444 msb alias=RC6,PHILIPS
  bits -1,1 | 1,-1
  fields D:8 F:8 T:1=0
  frame 6,-2 1:1 0:3 T:1x2 D:8 F:8 ^107m
RC6-1-16 36k unit=444 msb
  bits -1,1 | 1,-1
  fields D:8 F:8 T:1=0
  frame 6,-2 1:1 1:3 T:1x2 D:8 F:8 ^107m
RC6-6-20 36k unit=444 msb
  bits -1,1 | 1,-1
  fields D:8 F:12 T:1=0
  frame 6,-2 1:1 6:3 T:1x2 D:8 F:12 ^107m
RC6-6-24 36k unit=444 msb like=RC6A-8
  bits -1,1 | 1,-1
  fields D:8 S:8 F:8 T:1=0
  frame 6,-2 1:1 6:3 T:1x2 D:8 S:8 F:8 ^107m
RC6-6-28 36k unit=444 msb
  bits -1,1 | 1,-1
  fields D:12 S:8 F:8 T:1=0
  frame 6,-2 1:1 6:3 T:1x2 D:12 S:8 F:8 ^107m
RC6-6-32 36k unit=444 msb like=RC6A,MCE,OrtekMCE,Replay
  bits -1,1 | 1,-1
  fields D:16 F:16 T:1=0
  frame 6,-2 1:1 6:3 T:1x2 D:16 F:16 ^107m
MCE 36k unit=444 msb alias=RC6-MCE like=RC6A
  bits -1,1 | 1,-1
  fields D:7 F:8 T:1=0
  frame 6,-2 1:1 6:3 0:1x2 128:8 15:8 T:1 D:7 F:8 ^107m
OrtekMCE 36k unit=444 msb like=RC6A
  bits -1,1 | 1,-1
  fields D:7 F:8 T:1=0
  frame 6,-2 1:1 6:3 0:1x2 128:8 12:8 T:1 D:7 F:8 ^107m
Replay 36k unit=444 msb like=RC6A,RC6-6-32
  bits -1,1 | 1,-1
  fields D:8 S:8 F:8 T:1=0
  frame 6,-2 1:1 6:3 T:1x2 128:8 D:8 S:8 F:8 ^107m
RC6A 36k unit=444 msb alias=RC6-6-36 like=RC6-6-32,Replay,MCE,OrtekMCE
  bits -1,1 | 1,-1
  fields C:15 D:8 F:8 T:1=0
  frame 6,-2 1:1 6:3 T:1x2 1:1 C:15 D:8 F:8 ^107m
RC6A-8 36k unit=444 msb
  bits -1,1 | 1,-1
  fields C:7 D:8 F:8 T:1=0
  frame 6,-2 1:1 6:3 T:1x2 0:1 C:7 D:8 F:8 ^107m
# ---- more biphase codes
CanalSat 55.5k unit=250 msb
  bits -1,1 | 1,-1
  fields D:7 S:6 F:7 T:1=0
  frame 1,-1 D:7 S:6 T:1 0:1 F:7 -89m
CanalSatLD 56k unit=320 msb
  bits -1,1 | 1,-1
  fields D:7 S:6 F:6 T:1=0
  frame 1,-1 D:7 S:6 T:1 0:1 F:6 ~F:1@5 -85m
NRC17 38k unit=500 lsb
  bits -1,1 | 1,-1
  fields D:8 F:8
  frame 1,-5 1:1 254:8 255:8 -28 1,-5 1:1 F:8 D:8 -220
  repeat 1,-5 1:1 F:8 D:8 -220
  ending 1,-5 1:1 254:8 255:8 -200
A1TVBox 38k unit=1 msb
  bits -150,250 | 250,-150
  fields D:8 F:8
  frame 1:1 0:1 D:8 F:8 -50m
Siemens 36k unit=275 msb
  bits -1,1 | 1,-1
  fields D:11 F:10 C:1=0
  frame 1:1 D:11 F:10 C:1 -45m
Ruwido 56k unit=275 msb alias=r-map
  bits -1,1 | 1,-1
  fields D:9 F:7 C:1=0
  frame 1:1 D:9 F:7 C:1 -45m
RCII 38k unit=512 msb
  bits -1,1 | 1,-1
  fields F:9
  frame 1,-4 0:1 1:1 F:9 -117.76m
Blaupunkt 30.3k unit=528.5 lsb
  bits -1,1 | 1,-1
  fields D:2 F:6
  frame 1,-5 1:1 F:6 D:2 -121m
Grundig16 30.3k unit=578 msb
  bits -4,2 | -3,1,-1,1 | -2,1,-2,1 | -1,1,-3,1
  fields D:8 F:8
  frame 806u,-2960u,1346u D:8 F:8 -100
# ---- pulse-distance codes of four and sixteen lengths
RC-MM-12 36k unit=1 msb alias=RC-MM
  bits 166.7,-277.8 | 166.7,-444.4 | 166.7,-611.1 | 166.7,-777.8
  fields D:4 F:8
  frame 416.7,-277.8 D:4 F:8 166.7 ^27.778m
RC-MM-24 36k unit=1 msb
  bits 166.7,-277.8 | 166.7,-444.4 | 166.7,-611.1 | 166.7,-777.8
  fields D:8 F:16
  frame 416.7,-277.8 D:8 F:16 166.7 ^27.778m
RC-MM-32 36k unit=1 msb
  bits 166.7,-277.8 | 166.7,-444.4 | 166.7,-611.1 | 166.7,-777.8
  fields D:16 F:16
  frame 416.7,-277.8 D:16 F:16 166.7 ^27.778m
Nokia 36k unit=1 msb
  bits 164,-276 | 164,-445 | 164,-614 | 164,-783
  fields D:8 F:8
  frame 412,-276 D:8 F:8 164 ^100m
Nokia12 36k unit=1 msb
  bits 164,-276 | 164,-445 | 164,-614 | 164,-783
  fields D:4 F:8
  frame 412,-276 D:4 F:8 164 ^100m
Nokia32 36k unit=1 msb
  bits 164,-276 | 164,-445 | 164,-614 | 164,-783
  fields D:8 S:8 X:8 F:8
  frame 412,-276 D:8 S:8 X:8 F:8 164 ^100m
XMP 38k unit=1 msb like=XMP-1,XMP-2
  bits 210,-760 | 210,-896 | 210,-1032 | 210,-1168 | 210,-1304 | 210,-1440 | 210,-1576 | 210,-1712 | 210,-1848 | 210,-1984 | 210,-2120 | 210,-2256 | 210,-2392 | 210,-2528 | 210,-2664 | 210,-2800
  fields D:8 S:8 F:16 OEM:8=68
  frame S:4@4 (0-(nsum(S)+15+nsum(OEM)+nsum(D))):4 S:4 15:4 OEM:8 D:8 210,-13.8m S:4@4 (0-(nsum(S)+nsum(F))):4 0:4 S:4 F:16 210 -80.4m
  repeat S:4@4 (0-(nsum(S)+15+nsum(OEM)+nsum(D))):4 S:4 15:4 OEM:8 D:8 210,-13.8m S:4@4 (0-(nsum(S)+nsum(F)+8)):4 8:4 S:4 F:16 210 -80.4m
XMP-1 38k unit=1 msb like=XMP
  bits 210,-760 | 210,-896 | 210,-1032 | 210,-1168 | 210,-1304 | 210,-1440 | 210,-1576 | 210,-1712 | 210,-1848 | 210,-1984 | 210,-2120 | 210,-2256 | 210,-2392 | 210,-2528 | 210,-2664 | 210,-2800
  fields D:8 S:8 F:8 OEM:8=68
  frame S:4@4 (0-(nsum(S)+15+nsum(OEM)+nsum(D))):4 S:4 15:4 OEM:8 D:8 210,-13.8m S:4@4 (0-(nsum(S)+nsum(F))):4 0:4 S:4 F:8 0:8 210 -80.4m
  repeat S:4@4 (0-(nsum(S)+15+nsum(OEM)+nsum(D))):4 S:4 15:4 OEM:8 D:8 210,-13.8m S:4@4 (0-(nsum(S)+nsum(F)+8)):4 8:4 S:4 F:8 0:8 210 -80.4m
XMP-2 38k unit=1 msb like=XMP
  bits 210,-760 | 210,-896 | 210,-1032 | 210,-1168 | 210,-1304 | 210,-1440 | 210,-1576 | 210,-1712 | 210,-1848 | 210,-1984 | 210,-2120 | 210,-2256 | 210,-2392 | 210,-2528 | 210,-2664 | 210,-2800
  fields D:8 S:8 F:8 OEM:8=68
  frame S:4@4 (0-(nsum(S)+15+nsum(OEM)+nsum(D))):4 S:4 15:4 OEM:8 D:8 210,-13.8m S:4@4 (0-(nsum(S)+nsum(F)+nsum(F))):4 0:4 S:4 F:8 F:8 210 -80.4m
  repeat S:4@4 (0-(nsum(S)+15+nsum(OEM)+nsum(D))):4 S:4 15:4 OEM:8 D:8 210,-13.8m S:4@4 (0-(nsum(S)+nsum(F)+nsum(F)+8)):4 8:4 S:4 F:8 F:8 210 -80.4m
# Bang & Olufsen: 455 kHz; a bit equal to the one before is sent as a symbol of its own.
B&O 455k unit=1 msb alias=BangOlufsen,Bang&Olufsen
  bits 200,-3125 | 200,-9375
  same 200,-6250
  fields F:16
  frame 200,-3125 200,-3125 200,-15625 200,-3125 F:16 200,-12500 200 -50m
# ---- RCA, RECS80, Thomson and other slow codes
RCA 58k unit=460 msb alias="RCA (56K)" like=RCA-38
  bits 1,-2 | 1,-4
  fields D:4 F:8
  frame 8,-8 D:4 F:8 ~D:4 ~F:8 1 -16
RCA-38 38.7k unit=460 msb like=RCA
  bits 1,-2 | 1,-4
  fields D:4 F:8
  frame 8,-8 D:4 F:8 ~D:4 ~F:8 1 -16
RCA(Old) 58k unit=460 msb alias=RCA-Old
  bits 1,-2 | 1,-4
  fields D:4 F:8
  frame 40,-8 D:4 F:8 ~D:4 ~F:8 2 -16
RECS80 38k unit=158 msb
  bits 1,-31 | 1,-47
  fields D:3 F:6 T:1=0
  frame 1:1 T:1 D:3 F:6 1 -45m
RECS80-0045 38k unit=158 msb
  bits 1,-31 | 1,-47
  fields D:4 F:6 T:1=0
  frame 1:1 T:1 D:4 F:6 1 -45m
RECS80-0068 33.3k unit=180 msb
  bits 1,-31 | 1,-47
  fields D:3 F:6 T:1=0
  frame 1,-31 T:1 D:3 F:6 1 -45m
Thomson 33k unit=500 lsb
  bits 1,-4 | 1,-9
  fields D:4 F:7 T:1=0
  frame D:4 T:1 F:7 1 ^80m
Thomson7 33k unit=500 lsb
  bits 1,-4 | 1,-9
  fields D:4 F:6 T:1=0
  frame D:4 T:1 F:6 1 ^80m
Metz19 37.9k unit=106 msb
  bits 4,-9 | 4,-16
  fields D:3 F:6 T:1=0
  frame 8,-22 T:1 D:3 ~D:3 F:6 ~F:6 4 -125m
)def"
           R"def(
# ---- the built-in rows' own signals (timings in us)
Gemini 31.36k msb alias="Gemini-C17 (31.36K)","Gemini-C10 (31.36K)"
  bits -510,510 | 510,-510
  fields A:10 B:10
  frame 510,-2650 A:10l -20m 510,-2650 B:10l -20m
Gemini-C6 31.36k alias="Gemini-C6 (31.36K)"
  bits -510,510 | 510,-510
  fields D:7
  frame 590,-2550 D:7 -20m
M9148 38k
  bits 502,-1199 | 1359,-342
  fields C:3 D:8
  frame C:3 D:8 502 -25m
M50560 38k like=M50560-001P,M50560-008P
  bits 590,-425 | 590,-1520
  fields C:8 D:8
  frame 8550,-4150 C:8 590,-4150 D:8 590 -25m
M50560-001P 38k alias="M50560-001P -003P" like=M50560-008P
  bits 580,-420 | 580,-1420
  fields C:8 D:8
  frame 8080,-3920 C:8 580,-3920 D:8 580 -25m
M50560-008P 38k
  bits 580,-420 | 580,-1420
  fields C:5 D:8
  frame 8080,-3920 C:5 6:3 580,-3920 D:8 580 -25m
uPD6124a 38k
  bits 581,-421 | 581,-1423
  fields D:8
  frame 8084,-3916 0x22:8 581,-3916 D:8 581 -25m
2185 38k alias=R2185
  bits 900,-900 | 900,-2650
  fields C:5 D:5
  frame 3400,-3400 C:5 D:5 900,-20m 900,-900 3400,-3400 ~C:5 ~D:5 900 -25m
PPM4-64BIT 38k msb
  bits 320,-960 | -320,320,-640 | -640,320,-320 | -960,320
  fields A:32 B:32
  frame 960,-960 320 A:32 -20m 960,-960 320 B:32 -20m
PPM4-32BIT 38k msb like=PPM4-64BIT
  bits 320,-960 | -320,320,-640 | -640,320,-320 | -960,320
  fields A:32
  frame 960,-960 320 A:32 -20m
PPM4-28BIT 38k msb
  bits 320,-960 | -320,320,-640 | -640,320,-320 | -960,320
  fields A:28
  frame 960,-960 320 A:28 -20m
6keys 38k alias="6 keys"
  bits -6000,6000 | -6000,12000
  fields D:6
  frame 18000 D:6 -30m
MN6014-C6D6 38k alias=MN6014A/W-C6D6
  bits 923,-763 | 923,-2451
  fields C:6 D:6
  frame 3455,-3295 C:6 D:6 ~C:6 ~D:6 923 -25m
MN6014-C5D6 38k alias=MN6014W-C5D6
  bits 923,-763 | 923,-2451
  fields C:5 D:6
  frame 3455,-3295 C:5 D:6 ~C:5 ~D:6 923 -25m
Nokia24 38k msb alias="row 31"
  bits 150,-290 | 150,-495 | 150,-610 | 150,-800
  fields D:24
  frame 400,-300 D:24 150 -25m
Unknown-D8 38k like=GI-Cable
  bits 500,-2400 | 500,-4500
  fields D:8 C:8
  frame 9080,-4420 D:8 C:8 500 -25m
Unknown-D7 38k
  bits -2000 | 2500
  bits2 2500 | -1
  fields D:6
  frame 4720,-6590 1:1 D:6 (D>>5):1a2 -25m
Unknown-D7-01 28k alias=Unknown-D7-01(28K)
  bits -3000 | 3000
  bits2 3000 | -1
  fields D:6
  frame 6000,-9000 1:1 D:6 (D>>5):1a2 -25m
Unknown-D6C10 58k msb alias=Unknown-D6C10(58K)
  bits 437,-2780 | 437,-1700
  fields D:6 C:10
  frame 437,-6000 D:6 C:10 437 -25m
Unknown-D8-01 28k alias=Unknown-D8-01(28K)
  bits -2920 | 2920
  bits2 2920 | -1
  fields D:8
  frame 2830,-5600 2920 D:8 (D>>7):1a2 -25m
Unknown-D5-36K 36k alias=Unknown-D5(36K)
  bits 7330,-6790 | -6790,7330
  fields D:5
  frame 18480,-13520 7330 D:5 14660 -40m
Unknown-40BIT 38k
  bits 460,-320 | 460,-1140
  fields D:40
  frame 3280,-1570 D:40 460 -25m
Unknown-12BIT 38k
  bits 1000,-1000 | 1000,-3000
  fields D:8 C:4
  frame 5000,-2000 D:8 C:4 1000 -25m
Unknown-32BIT 45k alias=Unknown-32BIT(45K)
  bits 250,-1000 | 250,-2000
  fields D:32
  frame 4500,-2500 D:32 250 -25m
Unknown-32BIT-01 38k
  bits 870,-870 | 870,-2630
  fields D:32
  frame 3500,-3500 D:32 870 -25m
Unknown-40BIT-01 38k msb
  bits 560,-460 | 560,-1450
  fields D:40
  frame 3000,-3000 D:40 560 -25m
Unknown-50BIT 38k
  bits 460,-320 | 460,-1110
  fields A:32 B:18
  frame 3500,-1600 A:32 B:18 460 -25m
Unknown-C6D6 38k
  bits 500,-2000 | 500,-4300
  fields C:6 D:6
  frame C:6 D:6 500 -25m
M3004-LAB1 38k alias="M3004/6C LAB1" like=RECS80,RECS80-0045,RECS80-0068
  bits 140,-4840 | 140,-7370
  fields C:5 D:6
  frame C:5 D:6 140 -25m
M3004-C5D8 38k
  bits 250,-4850 | 250,-7350
  fields C:5 D:6
  frame 250,-3600 250,-3600 C:5 D:6m 250 -25m
CUSTOM-6BIT 38k
  bits 587,-1520 | 587,-3660
  fields D:6
  frame D:6 587 -25m
MN6125L 38k
  bits 928,-2720 | 928,-6360
  fields D:10
  frame D:10 928 -25m
uPD1986C 38k
  bits -1110 | 1110
  bits2 -20m,1110 | -1
  fields D:5
  frame 1110,-1110 1:1 D:5 (D>>4):1a2 -25m
M50462 38k
  bits 340,-700 | 340,-1700
  fields C:8 D:8
  frame C:8 D:8 340 -25m
M50119P 38k
  bits 580,-420 | 580,-1420
  fields C:3 D:7
  frame C:3 D:7 580 -25m
M50119P-01 38k
  bits 1080,-920 | 1080,-2920
  fields C:3 D:7
  frame C:3 D:7 1080 -25m
M50119L 38k
  bits 328,-730 | 340,-1776
  fields C:3 D:7
  frame C:3 D:7 328 -25m
M50119L-01 21k alias=M50119L-01(21K)
  bits 465,-1540 | 465,-3540
  fields C:3 D:7
  frame C:3 D:7 465 -25m
CUSTOM-C1D6 38k
  bits 140,-5000 | 140,-7000
  fields C:1 D:6
  frame C:1 D:6 140 -25m
HTS-C5D6P 38k
  bits 230,-1300 | 230,-2850
  bits2 230,-1300 | 230,-4500
  fields C:5 D:6 P:1
  frame 230,-6000 C:1@0a2 C:1@1 C:1@2a2 C:1@3 C:1@4a2 D:1@0 D:1@1a2 D:1@2 D:1@3a2 D:1@4 D:1@5a2 P:1 230,-6000 230 -25m
ZenithD10 38k msb alias="Zenith D10"
  bits 580,-5020 | 580,-580,580,-4020
  fields C:2 D:8
  frame C:2 D:8 580 -25m
SAF1039 38k
  bits 755,-6560 | 755,-3000,755,-3000
  fields D:5
  frame 755,-3000 755,-10000 755,-3000 755,-10000 755,-3000 755,-10000 755,-3000 D:5 755 -25m
WARP 38k lsb
  bits 450,-450 | 450,-690 | 450,-930 | 450,-1160
  fields D:24
  frame 900,-450 D:24 450 -20m
ZenithS10 38k msb alias="Zenith S10"
  bits 493,-1610,493,-2200 | 493,-468,493,-1100
  fields D:8 C:2
  frame 493,-468 493,-1100 493,-2700 D:8 C:2 493 -25m
RCA-01 56k msb alias="RCA-01 (56K)"
  bits 474,-939 | 474,-1960
  fields D:4 F:8
  frame 20000,-4000 D:4 F:8 ~D:4 ~F:8 474 -25m
RCA-02 56k msb alias="RCA-02 (56K)"
  bits 550,-1000 | 550,-2000
  fields D:4 F:8
  frame 8700,-3900 D:4 F:8 ~D:4 ~F:8 550 -25m
Unknown-C4D8 38k msb
  bits 400,-400 | 400,-1170
  fields D:4 F:8
  frame 1650,-1600 D:4 F:8 ~D:4 ~F:8 400 -25m
Unknown-C8D5 38k msb
  bits 253,-720 | 253,-220,253,-220
  fields D:27
  frame D:27 253 -25m
Unknown-C3D6 40k msb alias=Unknown-C3D6(40K)
  bits 500,-2700 | 1600,-1600
  fields C:3 D:6
  frame 4780,-1600 C:3 D:6 1:1 4780,-1600 C:3 D:6 0:1 500 -25m
IRT1250C5D6 0k alias="IRT1250C5D6( 0Hz)"
  bits 10,-70 | 10,-180
  fields C:5 D:6
  frame 10,-290 C:5 D:6 10,-290 10 -25m
IRT1250C5D6-01 0k alias="IRT1250C5D6-01( 0Hz)"
  bits 10,-150 | 10,-345
  fields C:5 D:6
  frame 10,-540 C:5 D:6 10,-540 10 -25m
IRT1250C5D6-02 0k alias="IRT1250C5D6-02( 0Hz)"
  bits 10,-214 | 10,-468
  fields C:5 D:6
  frame 10,-735 C:5 D:6 10,-735 10 -25m
IRT1250C5D7 0k alias="IRT1250C5D7(M708 0Hz)"
  bits 10,-70 | 10,-180
  bits2 10,-70 | 10,-290
  fields C:5 D:6 P:1
  frame 10,-410 C:1@0a2 C:1@1 C:1@2a2 C:1@3 C:1@4a2 D:1@0 D:1@1a2 D:1@2 D:1@3a2 D:1@4 D:1@5a2 P:1 10,-410 10 -25m
ZenithsimC6D5 0k alias="ZenithsimC6D5( 0Hz)"
  bits 10,-5060 | 10,-7590
  fields C:6 D:5
  frame C:6 D:5 10 -30m
ZenithsimC2D8 0k msb alias="ZenithsimC2D8( 0Hz)"
  bits 10,-5070 | 10,-7580
  fields C:2 D:8
  frame 10,-3750 10,-3750 C:2 D:8 10 -30m
MV500-01 0k msb alias="MV500-01( 0Hz)"
  bits 10,-5370 | 10,-7980
  fields D:5
  frame 10,-15960 D:5 10 -50m
MV500-02 0k msb alias="MV500-02( 0Hz)"
  bits 10,-9170 | 10,-13810
  fields D:5
  frame 10,-21190 D:5 10 -60m
MV500-03 0k msb alias="MV500-03( 0Hz)"
  bits 10,-14330 | 10,-9560
  fields D:5
  frame 10,-28670 D:5 10 -60m
MV500-04 0k msb alias="MV500-04( 0Hz)"
  bits 10,-18990 | 10,-12640
  fields D:5
  frame 10,-31600 D:5 10 -70m
MV500-05 0k msb alias="MV500-05( 0Hz)"
  bits 10,-15220 | 10,-22910
  fields D:5
  frame 10,-35010 D:5 10 -70m
SL490 0k msb alias="SL490( 0Hz)"
  bits 10,-11280 | 10,-7560
  fields D:5
  frame D:5 10 -50m
SL490-01 0k msb alias="SL490-01( 0Hz)"
  bits 10,-12320 | 10,-8290
  fields D:5
  frame D:5 10 -50m
Unknown-C5D7 0k alias="Unknown-C5D7( 0Hz)"
  bits 10,-572,10,-3000 | 10,-2400,10,-1200
  bits2 10,-572,10,-2400 | 10,-2400,10,-572
  fields D:24
  frame D:23 D:1@23a2 10 -25m
Unknown-C5D7-01 0k alias="Unknown-C5D7-01( 0Hz)"
  bits 20,-186,20,-1080 | 20,-865,20,-414
  bits2 20,-186,20,-865 | 20,-865,20,-186
  fields D:24
  frame D:23 D:1@23a2 20 -25m
Unknown-C2D8 0k msb alias="Unknown-C2D8( 0Hz)"
  bits 10,-5060 | 10,-7580
  fields C:2 D:8
  frame C:2 D:8 10 -30m
Unknown-D5-0Hz 0k msb alias="Unknown-D5( 0Hz)"
  bits 40,-2000 | 40,-3000
  fields D:5
  frame D:5 40 -25m
Unknown-C5D7-02 0k alias="Unknown-C5D7-02( 0Hz)"
  bits 15,-80 | 15,-180
  fields C:5 D:5
  frame 15,-280 C:5 D:5 15 -25m
Unknown-D5-01 0k msb alias="Unknown-D5-01( 0Hz)"
  bits 15,-4500 | 15,-3000
  fields D:5
  frame D:5 15 -25m
)def";
}

}  // namespace vireo::protocols

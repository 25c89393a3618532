/*
 * Gives the dialog templates, controls, toolbars, pictures and cursors their numeric ids, grouped
 * by the dialog or window that uses them. Control ids repeat across dialogs wherever controls play
 * a matching part, so many dialogs take the icon dialog base's 824, 1059, 1060, 1061, 11057 and
 * 1064 for their name, units and inputs. Picture and cursor ids are separate numberings that
 * overlap dialog and control ids. The palette pictures run consecutively, so a cell's picture id
 * is its index added to kBitmapPaletteFirst.
 */
#pragma once

// Numeric ids of dialogs and their controls.

namespace corvane::res {

// Program icon dialog and the pages of its sheet.
inline constexpr int kDialogGlobal = 351;
// The e-mail and FTP sheets use this same 1212 for their frames, and the scratchpad and relay
// dialogs use it for their retain controls.
inline constexpr int kIdcGlobalSheetFrame = 1212;
// The system page has its own dialog id, 139, separate from the sheet's 351.
inline constexpr int kDialogGlobalSystemPage = 139;
inline constexpr int kIdcGlobalDescription = 131;
inline constexpr int kIdcGlobalNetName = 1357;
// The three memory choices, FIFO, stop and continue, take consecutive ids 1019 to 1021.
inline constexpr int kIdcGlobalMemoryFifo = 1019;
inline constexpr int kIdcGlobalMemoryStop = 1020;
inline constexpr int kIdcGlobalMemoryContinue = 1021;
// Saved and current program and logger, the current group, the two labels and the update note and
// versions run consecutively from 1776 to 1784.
inline constexpr int kIdcGlobalSavedProgram = 1776;
inline constexpr int kIdcGlobalSavedLogger = 1777;
inline constexpr int kIdcGlobalCurrentProgram = 1778;
inline constexpr int kIdcGlobalCurrentLogger = 1779;
inline constexpr int kIdcGlobalCurrentGroup = 1780;
inline constexpr int kIdcGlobalCurrentProgramLabel = 1781;
inline constexpr int kIdcGlobalCurrentLoggerLabel = 1782;
inline constexpr int kIdcGlobalUpdateNote = 1783;
inline constexpr int kIdcGlobalUpdateVersions = 1784;
inline constexpr int kDialogGlobalLcdPage = 393;
// 1299 is also the logic dialog's input list, the scratchpad register and the Modbus page's bit
// rate, each in its own dialog.
inline constexpr int kIdcGlobalMarkerList = 1299;
inline constexpr int kIdcGlobalUpdateRate = 1901;
inline constexpr int kIdcGlobalAllowOverride = 1375;
// 1036 recurs in many dialogs: Program USB Device, the erase and download buttons of the download
// dialogs, the select and add buttons of the e-mail dialogs and the Modbus default port and send
// buttons.
inline constexpr int kIdcGlobalAllowErasure = 1036;
inline constexpr int kIdcGlobalSdFormatting = 1376;
inline constexpr int kIdcGlobalProbePoints = 1377;
inline constexpr int kIdcGlobalActiveMessages = 1378;
inline constexpr int kIdcGlobalSystemMessages = 1379;
// Lockout 1037 follows allow erasure 1036, while the other LCD page options run 1375 to 1379.
inline constexpr int kIdcGlobalLockout = 1037;

// Program settings dialog.
inline constexpr int kDialogProgramSettings = 472;
// The drive letter edit (1428) and its browse button (1429) are adjacent ids.
inline constexpr int kIdcCardDriveLetter = 1428;
inline constexpr int kIdcCommTrace = 1441;
// The message timeout's 1189 is also the Modbus page's timeout edit; the connection timeout
// follows at 1190.
inline constexpr int kIdcMessageTimeout = 1189;
inline constexpr int kIdcConnectionTimeout = 1190;
inline constexpr int kIdcCardFolderBrowse = 1429;

// About box.
inline constexpr int kDialogAbout = 536;
// Version and legal text are adjacent, 1100 and 1101.
inline constexpr int kIdcAboutVersion = 1100;
inline constexpr int kIdcAboutLegal = 1101;

// Advisory box.
inline constexpr int kDialogAdvisory = 692;
// The second button's 1256 lies outside the 1924 to 1934 run of the box's other ids and matches
// the remove, edit and cancel buttons of other dialogs.
inline constexpr int kIdcAdvisoryMessage = 1924;
inline constexpr int kIdcAdvisoryFirst = 1925;
inline constexpr int kIdcAdvisorySecond = 1256;
inline constexpr int kIdcAdvisoryDontShow = 1934;

// "Network Address": an IP address and its subnet mask.
inline constexpr int kDialogIpAddressAndSubnet = 531;
// The subnet mask's 1222 sits apart from the address (1484) and its picture (1485).
inline constexpr int kIdcIpAddress = 1484;
inline constexpr int kIdcSubnetMask = 1222;
inline constexpr int kIdcNetworkAddressPicture = 1485;

// Check net dialog: the report of the net checks.
inline constexpr int kDialogCheckNet = 700;
inline constexpr int kIdcCheckNetReport = 1977;

// Net conversion dialog: the findings before a compiled file is written
// ("Accept Warnings" is the OK button).
inline constexpr int kDialogConvertNet = 694;
inline constexpr int kIdcConvertNetReport = 1944;

// Net upload dialog: the findings (1001), the progress line (1412) and the
// progress bar (1350); "Upload and Enable" is the OK button.
inline constexpr int kDialogNetUpload = 509;
// 1001 is also the Program USB serial number edit, the connection name, the Modbus port and the
// math function's equation, each in its own dialog.
inline constexpr int kIdcNetUploadErrors = 1001;
inline constexpr int kIdcNetUploadProgress = 1412;
inline constexpr int kIdcNetUploadProgressBar = 1350;
// 1877 is also the remote Modbus register dialog's unsigned choice.
inline constexpr int kIdcNetUploadButton = 1877;

// Net download dialog: the exclamation icon shown after a failure (1480),
// the progress bar (1350) and the status text (1412); the one button is 1.
inline constexpr int kDialogNetDownload = 518;
// The download dialog carries the bar in kIdcNetDownloadProgress (1350) and the text in
// kIdcNetDownloadStatus (1412), the same two numbers the upload dialog gives its bar and progress
// line.
inline constexpr int kIdcNetDownloadIcon = 1480;
inline constexpr int kIdcNetDownloadProgress = 1350;
inline constexpr int kIdcNetDownloadStatus = 1412;

// Option controls of the file dialog with options.
inline constexpr int kDialogFileOptions = 394;
inline constexpr int kIdcFileAppendLabel = 1371;
// 1234 and 1235 are the usual pair for a two-way choice: the constant's high and low state, the
// window comparator's high and low, the start/stop clock's delayed and local and the editors' edit
// and numbers modes use them too.
inline constexpr int kIdcFileNameDateTime = 1234;
inline constexpr int kIdcFileNameCounter = 1235;
// Erase after, 1219, stands apart from the 1234/1235 naming pair.
inline constexpr int kIdcFileEraseAfter = 1219;

// Constant, remote constant and remote switch icon dialog (the icon name
// 824 and units 1059 are the icon dialog base's).
inline constexpr int kDialogConst = 313;
// 1391 is also the power management dialog's explanation.
inline constexpr int kIdcConstRemoteNote = 1391;
// The state label 1083, value label 1081 and value 1082 repeat the count dialog's input and output
// text numbers and the filter's value edit 1082.
inline constexpr int kIdcConstStateLabel = 1083;
inline constexpr int kIdcConstStateHigh = 1234;
inline constexpr int kIdcConstStateLow = 1235;
inline constexpr int kIdcConstValueLabel = 1081;
inline constexpr int kIdcConstValue = 1082;
inline constexpr int kIdcConstUnitsLabel = 1140;
// Retain and reset continue the state pair's run as 1236 and 1237.
inline constexpr int kIdcConstRetain = 1236;
inline constexpr int kIdcConstReset = 1237;
// 1174 also names the data tag format group, the digital I/O options group and the digital
// module's special group; the function group's 1077 is the math equation's number.
inline constexpr int kIdcConstSpecialGroup = 1174;
inline constexpr int kIdcConstFunctionGroup = 1077;

// Sample-rate clock icon dialog (the alternate input's source is 1060).
inline constexpr int kDialogSampleRateClock = 269;
// The clock unit's 1050 is also the stop-watch, warm-up and delay-on unit and the scheduler's
// kind.
inline constexpr int kIdcClockValue = 1034;
inline constexpr int kIdcClockUnit = 1050;
// Alternate label, high and rate label take 1293 to 1295; 1295 is also the scheduler's and
// filtered download's start AM choice.
inline constexpr int kIdcClockAlternateLabel = 1293;
inline constexpr int kIdcClockAlternateHigh = 1294;
inline constexpr int kIdcClockAlternateRateLabel = 1295;
// The alternate value and unit, 1002 and 1052, stand beside the main value and unit pair 1034 and
// 1050.
inline constexpr int kIdcClockAlternateValue = 1002;
inline constexpr int kIdcClockAlternateUnit = 1052;
// 1954 follows the excitation dialog's 1952 and 1953.
inline constexpr int kIdcClockRateAsName = 1954;

// Stop icon dialog (the input's source is 1060).
inline constexpr int kDialogStop = 340;
// 1324 is also the stop-watch explanation.
inline constexpr int kIdcStopExplanation = 1324;

// Multiplexer icon dialog.
inline constexpr int kDialogMultiplexer = 296;
// Input A's 1064 is the base's fourth input id, and B follows at 1065; the selection levels take
// 11066 and 11067.
inline constexpr int kIdcMuxInputA = 1064;
inline constexpr int kIdcMuxSelectLow = 11066;
inline constexpr int kIdcMuxInputB = 1065;
inline constexpr int kIdcMuxSelectHigh = 11067;

// Text note icon dialog.
inline constexpr int kDialogTextNote = 316;
// 1088 is also the count dialog's falling choice and the LCD and e-mail message edits.
inline constexpr int kIdcNoteText = 1088;

// Count icon dialog (the input's source is 1060, the trigger's 1061).
inline constexpr int kDialogCount = 314;
inline constexpr int kIdcCountWhen = 1091;
// 1233 is also the statistics dialog's count edit and the analog module's samples label.
inline constexpr int kIdcCountSampleCount = 1233;
inline constexpr int kIdcCountOutputText = 1081;
inline constexpr int kIdcCountInputText = 1083;
// Clear on output, clear on enable and output on disable take 11062, 1090 and 1089, the same three
// numbers the digital channel dialogs use for their options.
inline constexpr int kIdcCountClearOnOutput = 11062;
inline constexpr int kIdcCountClearOnEnable = 1090;
inline constexpr int kIdcCountOutputOnDisable = 1089;
// Rising 1085 and falling 1088 are not adjacent.
inline constexpr int kIdcCountRising = 1085;
inline constexpr int kIdcCountFalling = 1088;

// Delta icon dialog (the input's source is 1060, the trigger's 11057).
inline constexpr int kDialogDelta = 291;
// kIdcDeltaTrigger has the same value as kIdcIconInput3.
inline constexpr int kIdcDeltaTrigger = 11057;
// Change and every are 11061 and 11062; 11062 is also the count dialog's clear on output.
inline constexpr int kIdcDeltaChange = 11061;
inline constexpr int kIdcDeltaEvery = 11062;
// 1063 is also the rate dialogs' samples, the periodic cycles, the filter value label and range 6
// of the analog inputs.
inline constexpr int kIdcDeltaSamples = 1063;
// Quiet and pass when disabled take adjacent ids 1326 and 1327.
inline constexpr int kIdcDeltaQuietWhenDisabled = 1326;
inline constexpr int kIdcDeltaPassWhenDisabled = 1327;

// Rate of change and time integral dialogs: the rate unit group they share.
inline constexpr int kDialogRateOfChange = 302;
inline constexpr int kDialogIntegrator = 338;
inline constexpr int kIdcRateUnitText = 1317;
// Per second to per day run 1145 to 1148 in that order, so a unit's position counted from zero
// added to 1145 gives its id: per hour, position 2, is 1147.
inline constexpr int kIdcRatePerSecond = 1145;
inline constexpr int kIdcRatePerMinute = 1146;
inline constexpr int kIdcRatePerHour = 1147;
inline constexpr int kIdcRatePerDay = 1148;
// The rate explanation (1323) and the integrator explanation (1318) are separate controls with
// distinct ids.
inline constexpr int kIdcRateExplanation = 1323;
inline constexpr int kIdcRateSamples = 1063;
inline constexpr int kIdcIntegratorExplanation = 1318;

// Duty cycle dialog.
inline constexpr int kDialogDutyCycle = 315;
// The question 1320 and explanation 1321 are adjacent; high 1144 sits just below the rate group's
// 1145.
inline constexpr int kIdcDutyQuestion = 1320;
inline constexpr int kIdcDutyHigh = 1144;
inline constexpr int kIdcDutyLow = 1052;
inline constexpr int kIdcDutyExplanation = 1321;
inline constexpr int kIdcDutyState = 1315;
// Percent reuses the base's third input id 11057; decimal 1053 is also the start/stop clock's and
// periodic output's suspend.
inline constexpr int kIdcDutyPercent = 11057;
inline constexpr int kIdcDutyDecimal = 1053;

// Stop-watch dialog.
inline constexpr int kDialogTaccum = 317;
// The explanation's 1324 is the stop icon's number too; the input text follows at 1325.
inline constexpr int kIdcTaccumExplanation = 1324;
inline constexpr int kIdcTaccumInputText = 1325;
inline constexpr int kIdcTaccumUnit = 1050;
// On negation 1092 is also the logic dialog's inverted output.
inline constexpr int kIdcTaccumOnNegation = 1092;
// Clear on output is 1091 here but 11062 in the count dialog, while clear on enable 1090 and
// output on disable 1089 match it.
inline constexpr int kIdcTaccumClearOnOutput = 1091;
inline constexpr int kIdcTaccumClearOnEnable = 1090;
inline constexpr int kIdcTaccumOutputOnDisable = 1089;

// Warning icon dialog: one check box per condition, the memory
// percentage edit.
inline constexpr int kDialogWarning = 336;
// The fifteen conditions take consecutive ids 21 to 35, so condition n counted from zero is 21 +
// n: the battery-low box, ninth, is 21 + 8 = 29.
inline constexpr int kIdcWarningMemory = 21;
inline constexpr int kIdcWarningFallingBehind = 22;
inline constexpr int kIdcWarningPowerFailure = 23;
inline constexpr int kIdcWarningSystemReset = 24;
inline constexpr int kIdcWarningRuntimeError = 25;
inline constexpr int kIdcWarningBusError = 26;
inline constexpr int kIdcWarningLithiumLow = 27;
inline constexpr int kIdcWarningWatchdog = 28;
inline constexpr int kIdcWarningBatteryLow = 29;
inline constexpr int kIdcWarningOverloadShutdown = 30;
inline constexpr int kIdcWarningLithiumCritical = 31;
inline constexpr int kIdcWarningBatteryCritical = 32;
inline constexpr int kIdcWarningFatalError = 33;
inline constexpr int kIdcWarningDischargeShutdown = 34;
inline constexpr int kIdcWarningOvercurrent = 35;
// The percentage edit has the same value as kIdcIconInput3.
inline constexpr int kIdcWarningPercentage = 11057;

// LCD message icon dialog (its source rows are the icon dialog base's
// 1060, 1061 and 11057, labelled 1331, 1153 and 1166).
inline constexpr int kDialogLcdText = 341;
// Only the first source row has a label id of its own here; the second and third take the base's
// 1153 and 1166.
inline constexpr int kIdcLcdInput1Label = 1331;
// 1330 is also the LCD editor's format description and the e-mail page's input label.
inline constexpr int kIdcLcdDescription = 1330;
inline constexpr int kIdcLcdPreview = 1148;
// The edit message button takes the low id 3, the number of the insert and remove buttons
// elsewhere.
inline constexpr int kIdcLcdEditMessage = 3;

// LCD message editor.
inline constexpr int kDialogLcdMessageEntry = 346;
// The edit, numbers and names modes 1234 to 1236, the message 1088, preview 1148, input list 1203,
// format texts 1158 and 1159 and insert 3 are the same numbers the e-mail message page gives its
// matching controls.
inline constexpr int kIdcLcdModeEdit = 1234;
inline constexpr int kIdcLcdModeNumbers = 1235;
inline constexpr int kIdcLcdModeNames = 1236;
inline constexpr int kIdcLcdMessage = 1088;
inline constexpr int kIdcLcdMessagePreview = 1148;
inline constexpr int kIdcLcdInputList = 1203;
inline constexpr int kIdcLcdFormatLow = 1158;
inline constexpr int kIdcLcdFormatHigh = 1159;
// The format labels 1160 and 1161 follow the format texts 1158 and 1159.
inline constexpr int kIdcLcdFormatLowLabel = 1160;
inline constexpr int kIdcLcdFormatHighLabel = 1161;
inline constexpr int kIdcLcdFormatDescription = 1330;
inline constexpr int kIdcLcdInsert = 3;

// Controls every icon configuration dialog shares.
inline constexpr int kIdcIconName = 824;
inline constexpr int kIdcIconUnits = 1059;
// The four sources are 1060, 1061, 11057 and 1064, not a consecutive run; only inputs two to four
// have label ids (1153, 1166, 1167).
inline constexpr int kIdcIconInput1 = 1060;
inline constexpr int kIdcIconInput2Label = 1153;
inline constexpr int kIdcIconInput2 = 1061;
inline constexpr int kIdcIconInput3Label = 1166;
// 11057 is reused by the delta trigger, duty percent, warning percentage, logic condition label,
// scheduler high value, delay-on value, statistics trigger and transient count.
inline constexpr int kIdcIconInput3 = 11057;
inline constexpr int kIdcIconInput4Label = 1167;
// 1064 is also multiplexer input A and range 7 of both analog input dialogs.
inline constexpr int kIdcIconInput4 = 1064;

// Logic gate dialog.
inline constexpr int kDialogLogic = 304;
inline constexpr int kIdcLogicInputList = 1299;
// The condition label carries the base's third input id 11057, and the condition 1062 is the same
// number as the scratchpad bounding and data buffer logic controls.
inline constexpr int kIdcLogicConditionLabel = 11057;
inline constexpr int kIdcLogicCondition = 1062;
// Inverted output, latch and De Morgan are consecutive, 1092 to 1094; 1094 is also the
// comparator's hysteresis check box.
inline constexpr int kIdcLogicInvertedOutput = 1092;
inline constexpr int kIdcLogicLatch = 1093;
inline constexpr int kIdcLogicDeMorgan = 1094;

// Clocked latch dialog.
inline constexpr int kDialogLatch = 312;
// On and off take adjacent ids 11070 and 11071.
inline constexpr int kIdcLatchOn = 11070;
inline constexpr int kIdcLatchOff = 11071;

// R-S flip-flop dialog.
inline constexpr int kDialogFlipFlop = 362;
// Set, reset and both take 1435 to 1437 for the high case and 1438 to 1440 for the low case, so
// each low id is its high id plus 3.
inline constexpr int kIdcFlipFlopSetHigh = 1435;
inline constexpr int kIdcFlipFlopResetHigh = 1436;
inline constexpr int kIdcFlipFlopBothHigh = 1437;
inline constexpr int kIdcFlipFlopSetLow = 1438;
inline constexpr int kIdcFlipFlopResetLow = 1439;
inline constexpr int kIdcFlipFlopBothLow = 1440;
// Level and edge are 1487 and 1488, and the set and reset verbs follow at 1489 and 1490.
inline constexpr int kIdcFlipFlopLevel = 1487;
inline constexpr int kIdcFlipFlopEdge = 1488;
inline constexpr int kIdcFlipFlopSetVerb = 1489;
inline constexpr int kIdcFlipFlopResetVerb = 1490;

// Comparator and window comparator dialogs.
inline constexpr int kDialogComparator = 307;
inline constexpr int kDialogWinCompare = 322;
// The swap button's 1076 is also the math dialog's swap.
inline constexpr int kIdcComparatorSwap = 1076;
inline constexpr int kIdcComparatorCondition = 1254;
inline constexpr int kIdcComparatorLowLabel = 1150;
// 1167 is also the window comparator's value label and the base's fourth input label.
inline constexpr int kIdcComparatorLowCondition = 1167;
inline constexpr int kIdcComparatorClose = 1253;
// The hysteresis check and amount are 1094 and 1252; the amount sits next to close 1253 and
// condition 1254.
inline constexpr int kIdcHysteresisCheck = 1094;
inline constexpr int kIdcHysteresisAmount = 1252;
// Window high and low use the common 1234/1235 pair.
inline constexpr int kIdcWinCompareHigh = 1234;
inline constexpr int kIdcWinCompareLow = 1235;
inline constexpr int kIdcWinCompareValueLabel = 1167;
inline constexpr int kIdcWinCompareDescription = 1346;

// Math icon dialog (the icon name 824, the units 1059 and the sources of
// inputs W, X, Y, Z in 1060, 1061, 11057, 1064 are the icon dialog base's).
inline constexpr int kDialogMath = 308;
// The equation's 1077 is also the constant dialog's function group.
inline constexpr int kIdcMathEquation = 1077;
// When W, X, Y, Z and when any run consecutively from 1234 to 1238.
inline constexpr int kIdcMathWhenW = 1234;
inline constexpr int kIdcMathWhenX = 1235;
inline constexpr int kIdcMathWhenY = 1236;
inline constexpr int kIdcMathWhenZ = 1237;
inline constexpr int kIdcMathWhenAny = 1238;
inline constexpr int kIdcMathSwap = 1076;
// Generate, library and save take the low ids 4, 5 and 6.
inline constexpr int kIdcMathGenerate = 4;
inline constexpr int kIdcMathLibrary = 5;
inline constexpr int kIdcMathSave = 6;

// Math function library and the dialog that saves or edits one function.
inline constexpr int kDialogMathLibrary = 512;
// 1016 is also the filtered download's point list.
inline constexpr int kIdcMathLibraryList = 1016;
// Edit takes 3 and delete 1182, the address book's delete number.
inline constexpr int kIdcMathLibraryEdit = 3;
inline constexpr int kIdcMathLibraryDelete = 1182;
inline constexpr int kDialogEditMathFunction = 516;
// Equation and comment are 1001 and 1002; the picture takes 1482.
inline constexpr int kIdcMathFunctionEquation = 1001;
inline constexpr int kIdcMathFunctionComment = 1002;
inline constexpr int kIdcMathFunctionPicture = 1482;

// Two-point scaling dialog.
inline constexpr int kDialogEqn = 311;
// The four values take 1133 to 1136 in the order high signal, low signal, high real, low real.
inline constexpr int kIdcEqnHighSignal = 1133;
inline constexpr int kIdcEqnLowSignal = 1134;
inline constexpr int kIdcEqnHighReal = 1135;
inline constexpr int kIdcEqnLowReal = 1136;
// Calculate takes the low id 3; scale 1061 and offset 1062 have the numbers of the base's second
// input and the logic condition.
inline constexpr int kIdcEqnCalculate = 3;
inline constexpr int kIdcEqnScale = 1061;
inline constexpr int kIdcEqnInputLabel = 1757;
inline constexpr int kIdcEqnOffset = 1062;

// Logger analog input dialog (the icon name 824 and the units 1059 are the
// icon dialog base's; the range radios reuse the ids of its input rows).
inline constexpr int kDialogEngInputs = 323;
// The input type group 1356, thermocouple 1351 and low voltage 1352, their pictures 1104 and 1105
// and the scaling trio 1353, 1113 and 1354 are repeated with the same values by the analog
// module's dialogs.
inline constexpr int kIdcEngInputTypeGroup = 1356;
inline constexpr int kIdcEngThermocouple = 1351;
inline constexpr int kIdcEngLowVoltage = 1352;
inline constexpr int kIdcEngThermocouplePicture = 1104;
inline constexpr int kIdcEngLowVoltagePicture = 1105;
// No rejection, 50 Hz and 60 Hz rejection are consecutive, 1137 to 1139.
inline constexpr int kIdcEngRejectNone = 1137;
inline constexpr int kIdcEngReject50Hz = 1138;
inline constexpr int kIdcEngReject60Hz = 1139;
// 825 is also the analog module's settling control and the start/stop clock's delay.
inline constexpr int kIdcEngSettling = 825;
inline constexpr int kIdcEngSettlingNote = 1355;
inline constexpr int kIdcEngScaling = 1353;
inline constexpr int kIdcEngEditScaling = 1113;
// Fahrenheit has the lower number, 1044, and Celsius 1045; the cold-junction and analog module
// dialogs use the same two.
inline constexpr int kIdcEngCelsius = 1045;
inline constexpr int kIdcEngFahrenheit = 1044;
inline constexpr int kIdcEngUnitsLabel = 1354;
inline constexpr int kIdcEngRangeGroup = 1097;
// Range 1 is 1058 and ranges 3 to 7 are 1060 to 1064, but range 2 takes 1155 because 1059 is the
// base's units edit, which this dialog also has.
inline constexpr int kIdcEngRange1 = 1058;
inline constexpr int kIdcEngRange2 = 1155;
inline constexpr int kIdcEngRange3 = 1060;
inline constexpr int kIdcEngRange4 = 1061;
inline constexpr int kIdcEngRange5 = 1062;
inline constexpr int kIdcEngRange6 = 1063;
inline constexpr int kIdcEngRange7 = 1064;
// Auto range 1788 and excitation 1881 stand apart from the range run.
inline constexpr int kIdcEngAutoRange = 1788;
inline constexpr int kIdcEngExcitation = 1881;

// Scheduler icon dialog (the check boxes are ids 21..32).
inline constexpr int kDialogScheduler = 318;
// The week text, Now and month text take the low ids 3, 4 and 5.
inline constexpr int kIdcSchedWeekText = 3;
inline constexpr int kIdcSchedNow = 4;
inline constexpr int kIdcSchedMonthText = 5;
// The box run 21 to 32 holds 32 - 21 + 1 = 12 check boxes.
inline constexpr int kIdcSchedFirstBox = 21;
inline constexpr int kIdcSchedLastBox = 32;
// Every, kind and high unit are consecutive, 1049 to 1051.
inline constexpr int kIdcSchedEvery = 1049;
inline constexpr int kIdcSchedKind = 1050;
inline constexpr int kIdcSchedHighUnit = 1051;
// Monthly, weekly and periodic take 1055 to 1057, the same numbers as the periodic output's three
// spins.
inline constexpr int kIdcSchedMonthly = 1055;
inline constexpr int kIdcSchedWeekly = 1056;
inline constexpr int kIdcSchedPeriodic = 1057;
inline constexpr int kIdcSchedSuffix = 1112;
// Start AM and PM and stop AM and PM take 1295 to 1298, as in the filtered download dialog.
inline constexpr int kIdcSchedStartAm = 1295;
inline constexpr int kIdcSchedStartPm = 1296;
inline constexpr int kIdcSchedStopAm = 1297;
inline constexpr int kIdcSchedStopPm = 1298;
// Maintain and do not stop are adjacent, 1604 and 1605.
inline constexpr int kIdcSchedMaintain = 1604;
inline constexpr int kIdcSchedDoNotStop = 1605;
// Start and stop dates and times take 11013 to 11016, the same four numbers in the start/stop
// clock and filtered download dialogs.
inline constexpr int kIdcSchedStartDate = 11013;
inline constexpr int kIdcSchedStopDate = 11014;
inline constexpr int kIdcSchedStartTime = 11015;
inline constexpr int kIdcSchedStopTime = 11016;
// The high value reuses the base's third input id 11057.
inline constexpr int kIdcSchedHighValue = 11057;

// Start/stop clock icon dialog.
inline constexpr int kDialogSSClock = 333;
// Now takes 4, as in the scheduler.
inline constexpr int kIdcSSClockNow = 4;
// Delay 825 and high 826 are also the analog dialogs' settling and the module's excitation
// numbers.
inline constexpr int kIdcSSClockDelay = 825;
inline constexpr int kIdcSSClockHigh = 826;
// Suspend 1053, reset on disable 1119 and reset on logger reset 1125 are spread apart; 1125 is
// also the periodic output's delay hours.
inline constexpr int kIdcSSClockSuspend = 1053;
inline constexpr int kIdcSSClockResetOnDisable = 1119;
inline constexpr int kIdcSSClockResetOnLoggerReset = 1125;
inline constexpr int kIdcSSClockDelayed = 1234;
inline constexpr int kIdcSSClockLocal = 1235;
inline constexpr int kIdcSSClockSpanNote = 1316;
// Unlike the scheduler, do not stop and the AM/PM choices take 1812 to 1816, though both dialogs
// share the date and time ids.
inline constexpr int kIdcSSClockDoNotStop = 1812;
inline constexpr int kIdcSSClockStartAm = 1813;
inline constexpr int kIdcSSClockStartPm = 1814;
inline constexpr int kIdcSSClockStopAm = 1815;
inline constexpr int kIdcSSClockStopPm = 1816;
// High forever takes 1976, apart from the high edit 826.
inline constexpr int kIdcSSClockHighForever = 1976;
// The four labels are consecutive, 1820 to 1823.
inline constexpr int kIdcSSClockStartLabel = 1820;
inline constexpr int kIdcSSClockStopLabel = 1821;
inline constexpr int kIdcSSClockDelayLabel = 1822;
inline constexpr int kIdcSSClockHighLabel = 1823;
inline constexpr int kIdcSSClockStartDate = 11013;
inline constexpr int kIdcSSClockStopDate = 11014;
inline constexpr int kIdcSSClockStartTime = 11015;
inline constexpr int kIdcSSClockStopTime = 11016;

// Periodic output icon dialog: hours, minutes, seconds and milliseconds of
// the delay, ON and OFF durations, and their spins.
inline constexpr int kDialogPeriodicOutput = 300;
// ON takes 1130 to 1133 and OFF 1134 to 1137 for hours to milliseconds, but the delay's minutes
// and seconds are 11068 and 11069 between its hours 1125 and milliseconds 1129.
inline constexpr int kIdcPeriodicDelayHours = 1125;
inline constexpr int kIdcPeriodicDelayMinutes = 11068;
inline constexpr int kIdcPeriodicDelaySeconds = 11069;
inline constexpr int kIdcPeriodicDelayMilliseconds = 1129;
inline constexpr int kIdcPeriodicOnHours = 1130;
inline constexpr int kIdcPeriodicOnMinutes = 1131;
inline constexpr int kIdcPeriodicOnSeconds = 1132;
inline constexpr int kIdcPeriodicOnMilliseconds = 1133;
inline constexpr int kIdcPeriodicOffHours = 1134;
inline constexpr int kIdcPeriodicOffMinutes = 1135;
inline constexpr int kIdcPeriodicOffSeconds = 1136;
inline constexpr int kIdcPeriodicOffMilliseconds = 1137;
// The spins run 1055 to 1057 in the order delay, ON, OFF.
inline constexpr int kIdcPeriodicDelaySpin = 1055;
inline constexpr int kIdcPeriodicOnSpin = 1056;
inline constexpr int kIdcPeriodicOffSpin = 1057;
// Suspend and reset are adjacent, 1053 and 1054; cycles takes 1063.
inline constexpr int kIdcPeriodicCycles = 1063;
inline constexpr int kIdcPeriodicSuspend = 1053;
inline constexpr int kIdcPeriodicReset = 1054;

// One-shot icon dialog (the input's source is 1060).
inline constexpr int kDialogOneShot = 613;
// The ids run 1802 to 1808, with the delay unit 1804 between falling 1803 and delay 1805; the
// duration unit 1051 lies outside the run.
inline constexpr int kIdcOneShotDelayUnit = 1804;
inline constexpr int kIdcOneShotRising = 1802;
inline constexpr int kIdcOneShotFalling = 1803;
inline constexpr int kIdcOneShotDelay = 1805;
inline constexpr int kIdcOneShotRetriggerDelay = 1806;
inline constexpr int kIdcOneShotDuration = 1807;
inline constexpr int kIdcOneShotRetriggerExtension = 1808;
inline constexpr int kIdcOneShotDurationUnit = 1051;

// Delay icon dialog (the input's source is 1060).
inline constexpr int kDialogDelay = 293;
// On value and unit are 11057 and 1050, off value and unit 11058 and 1052; the on value reuses the
// base's third input id.
inline constexpr int kIdcDelayOnValue = 11057;
inline constexpr int kIdcDelayOnUnit = 1050;
// The captions are 1003 and 1150; 1150 is also the comparator's low label.
inline constexpr int kIdcDelayOnCaption = 1003;
inline constexpr int kIdcDelayOffValue = 11058;
inline constexpr int kIdcDelayOffUnit = 1052;
inline constexpr int kIdcDelayOffCaption = 1150;

// Minimum/maximum, sum and average icon dialog (the input's source is 1060).
inline constexpr int kDialogMaxMinAvgSum = 306;
// The trigger radio 1303 is one below the count radio 1304; the count edit's 1233 is the count
// dialog's sample count number.
inline constexpr int kIdcStatsCountRadio = 1304;
inline constexpr int kIdcStatsTriggerRadio = 1303;
inline constexpr int kIdcStatsCount = 1233;
inline constexpr int kIdcStatsTriggerSource = 11057;
// The four options take 21 to 24, the same numbers as the warning dialog's first four check boxes.
inline constexpr int kIdcStatsOutputOnDisable = 21;
inline constexpr int kIdcStatsClearOnEnable = 22;
inline constexpr int kIdcStatsClearAfterOutput = 23;
inline constexpr int kIdcStatsClearAfterReset = 24;
// Include date takes 1003, the delay-on caption's and warm-up value's number.
inline constexpr int kIdcStatsIncludeDate = 1003;

// Data buffer icon dialog.
inline constexpr int kDialogDataBuffer = 539;
// The data list 1205 and logic choice 1062 share numbers with the tab-separated attachment and the
// logic condition.
inline constexpr int kIdcDataBufferData = 1205;
inline constexpr int kIdcDataBufferLogic = 1062;

// Scratchpad register icon dialog.
inline constexpr int kDialogScratchPad = 566;
inline constexpr int kIdcScratchRegister = 1299;
// Read and write are adjacent, 1111 and 1112.
inline constexpr int kIdcScratchRead = 1111;
inline constexpr int kIdcScratchWrite = 1112;
inline constexpr int kIdcScratchBounding = 1062;
// Retain takes 1212, the sheet frame number of the program icon, e-mail and FTP dialogs.
inline constexpr int kIdcScratchRetain = 1212;
inline constexpr int kIdcScratchInitialLabel = 1571;
// The initial value 1570 precedes its label 1571, and below minimum 1573 follows above maximum
// 1572.
inline constexpr int kIdcScratchInitial = 1570;
inline constexpr int kIdcScratchBelowMin = 1573;
inline constexpr int kIdcScratchAboveMax = 1572;

// Smoothing filter icon dialog (the input's source is 1060).
inline constexpr int kDialogFilter = 319;
// Sliding average 1083 and low pass 1052 carry the constant state label's and duty low's numbers.
inline constexpr int kIdcFilterSlidingAverage = 1083;
inline constexpr int kIdcFilterLowPass = 1052;
// The value label 1063 and value 1082 match the constant dialog's value edit number.
inline constexpr int kIdcFilterValueLabel = 1063;
inline constexpr int kIdcFilterValue = 1082;
inline constexpr int kIdcFilterNote = 1333;

// Transient reject filter icon dialog (the input's source is 1060).
inline constexpr int kDialogSpike = 554;
// The count reuses the base's third input id 11057.
inline constexpr int kIdcSpikeMagnitude = 1566;
inline constexpr int kIdcSpikeCount = 11057;

// Warm-up icon dialog.
inline constexpr int kDialogWarmup = 298;
// Value 1003 and unit 1050 match the delay dialog's on caption and on unit numbers.
inline constexpr int kIdcWarmupValue = 1003;
inline constexpr int kIdcWarmupUnit = 1050;

// Memory, Probe and MQTT icon dialog (one template, captioned per icon):
// the two tag lists, the move buttons and the MQTT rows.
inline constexpr int kDialogBigData = 597;
// Selected 1611 precedes available 1612, while the tag picker numbers them the other way and far
// apart (1836, 1017); both dialogs give add, add all, remove and remove all 1183, 1787, 3 and
// 1256.
inline constexpr int kIdcBigDataSelected = 1611;
inline constexpr int kIdcBigDataAvailable = 1612;
inline constexpr int kIdcBigDataAdd = 1183;
inline constexpr int kIdcBigDataAddAll = 1787;
inline constexpr int kIdcBigDataRemove = 3;
inline constexpr int kIdcBigDataRemoveAll = 1256;
// The series label and edit follow at 1613 and 1614; remain connected takes 1758.
inline constexpr int kIdcBigDataSeriesLabel = 1613;
inline constexpr int kIdcBigDataSeries = 1614;
inline constexpr int kIdcBigDataRemainConnected = 1758;

// "Data Tag Selection", the tag picker page of the e-mail and FTP sheets.
inline constexpr int kDialogTagPicker = 156;
inline constexpr int kIdcTagPickerAvailable = 1836;
inline constexpr int kIdcTagPickerSelected = 1017;
inline constexpr int kIdcTagPickerAdd = 1183;
inline constexpr int kIdcTagPickerAddAll = 1787;
inline constexpr int kIdcTagPickerRemove = 3;
inline constexpr int kIdcTagPickerRemoveAll = 1256;

// Data Tag icon dialog (the icon name 824 and the input's source 1060 are
// the icon dialog base's): the number format of the tagged value.
inline constexpr int kDialogDataTag = 598;
// The format group takes 1174, the group number of the constant and digital channel dialogs.
inline constexpr int kIdcDataTagFormatGroup = 1174;
// Decimal and whole take 1755 and 1756, with their examples 1348 and 1349 in the same order.
inline constexpr int kIdcDataTagDecimal = 1755;
inline constexpr int kIdcDataTagWhole = 1756;
inline constexpr int kIdcDataTagDecimalExample = 1348;
inline constexpr int kIdcDataTagWholeExample = 1349;
// The digits label 1707 and digits 1709 are two apart.
inline constexpr int kIdcDataTagDigitsLabel = 1707;
inline constexpr int kIdcDataTagDigits = 1709;

// Modbus register list icon dialog: the option tree of the net's
// addressable icons and its notes.
inline constexpr int kDialogModbusProperties = 525;
// The tree's 1474 is also the Modbus page's address tree.
inline constexpr int kIdcModbusTree = 1474;
// The three notes are consecutive, 1475 to 1477.
inline constexpr int kIdcModbusNoteIntro = 1475;
inline constexpr int kIdcModbusNoteZero = 1476;
inline constexpr int kIdcModbusNoteSteps = 1477;

// Modbus icon selection dialog (opened by nothing but its tests).
inline constexpr int kDialogSelectModbusIcons = 550;
// Icon list and group list are adjacent, 1538 and 1539; the button takes 1730.
inline constexpr int kIdcSelectModbusIconList = 1538;
inline constexpr int kIdcSelectModbusGroupList = 1539;
inline constexpr int kIdcSelectModbusButton = 1730;

// Remote Modbus register icon dialog (the icon name 824 and the units
// 1059 are the icon dialog base's).
inline constexpr int kDialogModbusServerIcon = 551;
// From RTU 1860 to save as 1893, every number is used once; only the device label is listed out of
// numeric order, at 1874.
inline constexpr int kIdcMbRtu = 1860;
inline constexpr int kIdcMbTcp = 1861;
inline constexpr int kIdcMbServerLabel = 1862;
inline constexpr int kIdcMbServer = 1863;
inline constexpr int kIdcMbPortLabel = 1864;
inline constexpr int kIdcMbPort = 1865;
inline constexpr int kIdcMbDeviceLabel = 1874;
inline constexpr int kIdcMbDevice = 1866;
inline constexpr int kIdcMbAddress = 1867;
inline constexpr int kIdcMbType = 1868;
// Read and write take 1869 and 1870, right after address 1867 and type 1868.
inline constexpr int kIdcMbRead = 1869;
inline constexpr int kIdcMbWrite = 1870;
// Int16, Int32 and decimal are consecutive, 1871 to 1873, then high-low 1875 after the device
// label.
inline constexpr int kIdcMbInt16 = 1871;
inline constexpr int kIdcMbInt32 = 1872;
inline constexpr int kIdcMbDecimal = 1873;
inline constexpr int kIdcMbHighLow = 1875;
// Signed and unsigned are 1876 and 1877; bit field takes 1878.
inline constexpr int kIdcMbSigned = 1876;
inline constexpr int kIdcMbUnsigned = 1877;
inline constexpr int kIdcMbBitField = 1878;
// MSB first and LSB first are adjacent, 1879 and 1880; the word order note 1881 is also the logger
// analog input's excitation number.
inline constexpr int kIdcMbMsbFirst = 1879;
inline constexpr int kIdcMbLsbFirst = 1880;
inline constexpr int kIdcMbWordOrderNote = 1881;
// On trigger and on change take 1882 and 1883.
inline constexpr int kIdcMbOnTrigger = 1882;
inline constexpr int kIdcMbOnChange = 1883;
// Bit start, width and map with their labels and the map note run 1884 to 1889.
inline constexpr int kIdcMbBitStartLabel = 1884;
inline constexpr int kIdcMbBitStart = 1885;
inline constexpr int kIdcMbBitWidthLabel = 1886;
inline constexpr int kIdcMbBitWidth = 1887;
inline constexpr int kIdcMbBitMap = 1888;
inline constexpr int kIdcMbBitMapNote = 1889;
inline constexpr int kIdcMbNote = 1890;
// Test, save and save as are consecutive, 1891 to 1893.
inline constexpr int kIdcMbTest = 1891;
inline constexpr int kIdcMbSave = 1892;
inline constexpr int kIdcMbSaveAs = 1893;

// Logger digital I/O channel dialog (the units edit is the icon dialog
// base's 1059).
inline constexpr int kDialogOdio = 599;
// Event and counter take 1023 and 1024, as in the general-purpose input and digital module
// dialogs.
inline constexpr int kIdcOdioEvent = 1023;
inline constexpr int kIdcOdioCounter = 1024;
// The output's 1529 is also the digital module's discrete output.
inline constexpr int kIdcOdioOutput = 1529;
inline constexpr int kIdcOdioModeGroup = 1855;
// Event, counter and output pictures take 1104, 1105 and 1108; 1104 and 1105 are the analog
// dialogs' input type pictures too.
inline constexpr int kIdcOdioEventPicture = 1104;
inline constexpr int kIdcOdioCounterPicture = 1105;
inline constexpr int kIdcOdioOutputPicture = 1108;
// High when high and low when high take 1029 and 1030, the same numbers as the relay's closed- and
// open-when-high choices.
inline constexpr int kIdcOdioHighWhenHigh = 1029;
inline constexpr int kIdcOdioLowWhenHigh = 1030;
inline constexpr int kIdcOdioLogicGroup = 1581;
// Retain, close and open run 1771 to 1773.
inline constexpr int kIdcOdioRetain = 1771;
inline constexpr int kIdcOdioClose = 1772;
inline constexpr int kIdcOdioOpen = 1773;
// The options group takes 1174, beside output on disable 1089, clear on enable 1090 and clear
// after output 11062.
inline constexpr int kIdcOdioOptionsGroup = 1174;
inline constexpr int kIdcOdioOutputOnDisable = 1089;
inline constexpr int kIdcOdioClearOnEnable = 1090;
inline constexpr int kIdcOdioClearAfterOutput = 11062;
// The count group 1582 is also the general-purpose input's delay label.
inline constexpr int kIdcOdioCountGroup = 1582;
// The pull-up's 11032 is also the general-purpose input's pull-up.
inline constexpr int kIdcOdioPullUp = 11032;
inline constexpr int kIdcOdioUnitsLabel = 1140;
// The counter note's 1821 is also the start/stop clock's stop label; the retain note takes 1775.
inline constexpr int kIdcOdioCounterNote = 1821;
inline constexpr int kIdcOdioRetainNote = 1775;

// General-purpose digital input dialog (the units edit is the icon dialog
// base's 1059).
inline constexpr int kDialogGpdi = 273;
// Event, counter and frequency are consecutive, 1023 to 1025; the frequency picture takes 1108.
inline constexpr int kIdcGpdiEvent = 1023;
inline constexpr int kIdcGpdiCounter = 1024;
inline constexpr int kIdcGpdiFrequency = 1025;
inline constexpr int kIdcGpdiEventPicture = 1104;
inline constexpr int kIdcGpdiCounterPicture = 1105;
inline constexpr int kIdcGpdiFrequencyPicture = 1108;
inline constexpr int kIdcGpdiHighWhenHigh = 1029;
inline constexpr int kIdcGpdiLowWhenHigh = 1030;
// Logic group 1301 and special group 1302 are the numbers the digital module gives its five-volt
// logic group and frequency input special group.
inline constexpr int kIdcGpdiLogicGroup = 1301;
// Debounce 11031 and pull-up 11032 are adjacent; the digital module reuses the debounce number.
inline constexpr int kIdcGpdiDebounce = 11031;
inline constexpr int kIdcGpdiPullUp = 11032;
inline constexpr int kIdcGpdiOutputOnDisable = 1089;
inline constexpr int kIdcGpdiClearOnEnable = 1090;
inline constexpr int kIdcGpdiClearAfterOutput = 11062;
inline constexpr int kIdcGpdiUnitsLabel = 1140;
inline constexpr int kIdcGpdiSpecialGroup = 1302;
// Slider, value and label take 1578 to 1580; the digital module reuses the slider and value
// numbers.
inline constexpr int kIdcGpdiFrequencySlider = 1578;
inline constexpr int kIdcGpdiFrequencyValue = 1579;
inline constexpr int kIdcGpdiFrequencyLabel = 1580;
// Delay value and label take 1581 and 1582, the digital I/O dialog's logic and count group
// numbers.
inline constexpr int kIdcGpdiDelayValue = 1581;
inline constexpr int kIdcGpdiDelayLabel = 1582;

// Logger cold-junction temperature dialog.
inline constexpr int kDialogTempBase = 289;
// The same 1044/1045 pair as the analog dialogs' Fahrenheit and Celsius choices.
inline constexpr int kIdcTempBaseFahrenheit = 1044;
inline constexpr int kIdcTempBaseCelsius = 1045;

// Supply voltages dialog (only the icon name).
inline constexpr int kDialogBattIcon = 274;

// Power management dialog.
inline constexpr int kDialogPowerManagement = 542;
// Scheduled 1524 and delay label 1527 stand apart from the delay edit 1002.
inline constexpr int kIdcPowerScheduled = 1524;
inline constexpr int kIdcPowerDelayLabel = 1527;
inline constexpr int kIdcPowerDelay = 1002;
// Optional use takes 1586; the explanation's 1391 is also the constant dialog's remote note.
inline constexpr int kIdcPowerOptionalUse = 1586;
inline constexpr int kIdcPowerExplanation = 1391;

// LED, audible alarm and relay dialogs (the input's source is 1060).
inline constexpr int kDialogEngLed = 611;
inline constexpr int kDialogEngAlarm = 612;
// The alarm sound's 1875 is also the remote Modbus register dialog's high-low choice.
inline constexpr int kIdcAlarmSound = 1875;
inline constexpr int kDialogEngRelay = 335;
// Retain, open and close take 1212 to 1214, and the two when-high choices match the digital
// channels' 1029 and 1030.
inline constexpr int kIdcRelayRetain = 1212;
inline constexpr int kIdcRelayOpen = 1213;
inline constexpr int kIdcRelayClose = 1214;
inline constexpr int kIdcRelayClosedWhenHigh = 1029;
inline constexpr int kIdcRelayOpenWhenHigh = 1030;

// Sensor excitation dialog (the input's source is 1060).
inline constexpr int kDialogExcite = 697;
// On high and on low are adjacent, 1952 and 1953.
inline constexpr int kIdcExciteOnHigh = 1952;
inline constexpr int kIdcExciteOnLow = 1953;

// Toolbars of the main frame, one per window kind.
inline constexpr int kToolbarCommWindow = 3;
inline constexpr int kToolbarProgramDevelopment = 4;
inline constexpr int kToolbarSpare = 5;
inline constexpr int kToolbarTrending = 6;
inline constexpr int kToolbarWebDesign = 277;

// Pictures of the main frame and the splash window.
inline constexpr int kBitmapSplash = 209;
// Disconnected and connected status pictures are adjacent, 285 and 286.
inline constexpr int kBitmapStatusDisconnected = 285;
inline constexpr int kBitmapStatusConnected = 286;

// The icon palette: cell n shows kBitmapPaletteFirst + n.
inline constexpr int kBitmapPaletteFirst = 10001;
inline constexpr int kPaletteCellCount = 49;
inline constexpr int kBitmapPaletteCollapsed = 212;
// The greyed e-mail, FTP, MQTT and web cells, 579 and 588 to 590, lie outside the palette run; the
// reporting pictures draw them as greyed copies of the normal pictures.
inline constexpr int kBitmapPaletteEmailUnavailable = 579;
inline constexpr int kBitmapPaletteFtpUnavailable = 588;
inline constexpr int kBitmapPaletteMqttUnavailable = 589;
inline constexpr int kBitmapPaletteWebUnavailable = 590;
inline constexpr int kBitmapSampleRateClock = 10001;
// Memory and probe point are cells 1 and 2; the reporting pictures draw them along with the
// e-mail, FTP, Modbus, data tag, MQTT and web cells.
inline constexpr int kBitmapMemory = 10002;
inline constexpr int kBitmapProbePoint = 10003;
inline constexpr int kBitmapMath = 10004;
inline constexpr int kBitmapComparator = 10005;
inline constexpr int kBitmapWindowComparator = 10006;
inline constexpr int kBitmapConstant = 10007;
inline constexpr int kBitmapRemoteConstant = 10008;
inline constexpr int kBitmapRemoteSwitch = 10009;
inline constexpr int kBitmapStopwatch = 10010;
inline constexpr int kBitmapStartStopClock = 10011;
inline constexpr int kBitmapEmail = 10012;
inline constexpr int kBitmapFtp = 10013;
inline constexpr int kBitmapLcdLatched = 10014;
inline constexpr int kBitmapLcdConditional = 10015;
inline constexpr int kBitmapWarning = 10016;
// Not, And, Or and Xor are cells 16 to 19; their inverted and De Morgan variants are the 12021 to
// 12031 pictures below.
inline constexpr int kBitmapNot = 10017;
inline constexpr int kBitmapAnd = 10018;
inline constexpr int kBitmapOr = 10019;
inline constexpr int kBitmapXor = 10020;
inline constexpr int kBitmapFlipFlop = 10021;
inline constexpr int kBitmapMultiplexer = 10022;
inline constexpr int kBitmapTimeIntegral = 10023;
inline constexpr int kBitmapRateOfChange = 10024;
inline constexpr int kBitmapDutyCycle = 10025;
inline constexpr int kBitmapSummation = 10026;
inline constexpr int kBitmapAverage = 10027;
inline constexpr int kBitmapMinMax = 10028;
inline constexpr int kBitmapDelta = 10029;
inline constexpr int kBitmapFilter = 10030;
inline constexpr int kBitmapTimedCounter = 10031;
inline constexpr int kBitmapCountAccumulator = 10032;
inline constexpr int kBitmapStopExecution = 10033;
inline constexpr int kBitmapPeriodicOutput = 10034;
inline constexpr int kBitmapWarmup = 10035;
inline constexpr int kBitmapDelay = 10036;
inline constexpr int kBitmapLatch = 10037;
inline constexpr int kBitmapTextNote = 10038;
inline constexpr int kBitmapScheduler = 10039;
inline constexpr int kBitmapDataBuffer = 10040;
inline constexpr int kBitmapModbusRegister = 10041;
inline constexpr int kBitmapTransientFilter = 10042;
inline constexpr int kBitmapOneShot = 10043;
inline constexpr int kBitmapScratchpad = 10044;
inline constexpr int kBitmapDataTag = 10045;
inline constexpr int kBitmapMqtt = 10046;
inline constexpr int kBitmapExcitation = 10047;
inline constexpr int kBitmapModbusMap = 10048;
inline constexpr int kBitmapWebPage = 10049;

// Pictures icons draw in place of their palette cell's.
inline constexpr int kBitmapProgramIcon = 400;
// The TCP register picture is drawn like the register cell but with a TCP badge in place of R/W.
inline constexpr int kBitmapModbusRegisterTcp = 564;
// The net e-mail and FTP pictures use the same draw functions as the e-mail and FTP palette cells.
inline constexpr int kBitmapEmailNet = 636;
inline constexpr int kBitmapFtpNet = 637;
inline constexpr int kBitmapNoteBody = 12007;
inline constexpr int kBitmapOrDeMorgan = 12021;
inline constexpr int kBitmapAndDeMorgan = 12022;
inline constexpr int kBitmapNotDeMorgan = 12023;
inline constexpr int kBitmapOrInverted = 12024;
inline constexpr int kBitmapNotInverted = 12026;
inline constexpr int kBitmapNotDeMorganInverted = 12027;
inline constexpr int kBitmapOrDeMorganInverted = 12028;
inline constexpr int kBitmapAndInverted = 12029;
inline constexpr int kBitmapAndDeMorganInverted = 12030;
inline constexpr int kBitmapXorInverted = 12031;
// The probe, memory and MQTT net pictures are 32 by 64, the symbol above a list of three data
// tags.
inline constexpr int kBitmapProbeNet = 12033;
inline constexpr int kBitmapMemoryNet = 12034;
inline constexpr int kBitmapMqttNet = 12036;
// 10098 lies past the palette run ending at 10049, so no palette cell shows it.
inline constexpr int kBitmapPowerManagement = 10098;

// Hardware icons: the logger's own channels and functions.
inline constexpr int kBitmapSupplyVoltages = 401;
inline constexpr int kBitmapColdJunction = 403;
// Logger high voltage, low voltage, current and thermocouple take 404 to 407 in that order.
inline constexpr int kBitmapLoggerHighVoltage = 404;
inline constexpr int kBitmapLoggerLowVoltage = 405;
inline constexpr int kBitmapLoggerCurrent = 406;
inline constexpr int kBitmapLoggerThermocouple = 407;
inline constexpr int kBitmapRelay = 414;
inline constexpr int kBitmapAudibleAlarm = 615;
inline constexpr int kBitmapLed = 12003;
inline constexpr int kBitmapGpdiCounter = 12004;
inline constexpr int kBitmapGpdiEvent = 12005;
inline constexpr int kBitmapGpdiFrequency = 12006;
inline constexpr int kBitmapDigitalIo = 12037;
inline constexpr int kBitmapUnlatchedRelay = 12038;
// Hardware icons: channels of the analog and digital modules (the digital
// event, counter and output pictures serve the logger's digital I/O too).
inline constexpr int kBitmapModuleCurrent = 408;
inline constexpr int kBitmapModuleLowVoltage = 409;
inline constexpr int kBitmapModuleHighVoltage = 410;
inline constexpr int kBitmapModuleThermocouple = 411;
inline constexpr int kBitmapDigitalEvent = 12014;
inline constexpr int kBitmapFrequencyInput = 12015;
inline constexpr int kBitmapDigitalOutput = 12016;
inline constexpr int kBitmapFiveVoltOutput = 12017;
inline constexpr int kBitmapFrequencyOutput = 12019;
inline constexpr int kBitmapCounterInput = 12020;
inline constexpr int kBitmapDigitalEventIo = 12039;

// The Communication Window's picture.
inline constexpr int kBitmapCommLoggerConfig = 356;
inline constexpr int kBitmapCommProgramNet = 368;
inline constexpr int kBitmapCommDateTime = 372;
inline constexpr int kBitmapCommLoggerStatus = 376;
inline constexpr int kBitmapCommBackground = 643;
// Each link kind's off picture is its on picture plus one: cellular 644 and 645, Ethernet 646 and
// 647, USB 648 and 649, Wi-Fi 650 and 651, serial 652 and 653.
inline constexpr int kBitmapLinkCellular = 644;
inline constexpr int kBitmapLinkCellularOff = 645;
inline constexpr int kBitmapLinkEthernet = 646;
inline constexpr int kBitmapLinkEthernetOff = 647;
inline constexpr int kBitmapLinkUsb = 648;
inline constexpr int kBitmapLinkUsbOff = 649;
inline constexpr int kBitmapLinkWifi = 650;
inline constexpr int kBitmapLinkWifiOff = 651;
inline constexpr int kBitmapLinkSerial = 652;
inline constexpr int kBitmapLinkSerialOff = 653;
inline constexpr int kBitmapBusStripEnabled = 654;
inline constexpr int kBitmapBusStripStopped = 655;
inline constexpr int kBitmapNoLogger = 656;
inline constexpr int kBitmapLoggerCardEmpty = 658;
// Head, end and the even and odd segments take 659 to 662.
inline constexpr int kBitmapBusHead = 659;
inline constexpr int kBitmapBusEnd = 660;
inline constexpr int kBitmapBusSegmentEven = 661;
inline constexpr int kBitmapBusSegmentOdd = 662;
inline constexpr int kBitmapModuleAnalog = 663;
inline constexpr int kBitmapModuleDigital = 664;
inline constexpr int kBitmapModuleOther = 665;
// The card-present picture 666 is apart from the card-empty 658.
inline constexpr int kBitmapLoggerCardPresent = 666;
inline constexpr int kBitmapLogger = 667;
inline constexpr int kBitmapEraseButton = 668;
inline constexpr int kBitmapPassword = 671;
inline constexpr int kBitmapPcCardMounted = 672;
inline constexpr int kBitmapPc = 674;
// The link symbols take 675 to 678; only the serial one has an off form.
inline constexpr int kBitmapLinkSymbolNetwork = 675;
inline constexpr int kBitmapLinkSymbolUsb = 676;
inline constexpr int kBitmapLinkSymbolSerial = 677;
inline constexpr int kBitmapLinkSymbolSerialOff = 678;
// Each button's lit picture is one below its plain one: enable 679 and 680, stop 681 and 682.
inline constexpr int kBitmapEnableButtonLit = 679;
inline constexpr int kBitmapEnableButton = 680;
inline constexpr int kBitmapStopButtonLit = 681;
inline constexpr int kBitmapStopButton = 682;

// Images of dialog lists and trees, and of the page designer's object bar.
inline constexpr int kBitmapWebBarCells = 313;
inline constexpr int kBitmapWebBarTab = 419;
inline constexpr int kBitmapPermissionStates = 486;
// The USB logger and its in-use form are adjacent, 494 and 495.
inline constexpr int kBitmapUsbLogger = 494;
inline constexpr int kBitmapUsbLoggerInUse = 495;
inline constexpr int kBitmapConnectSerial = 496;
inline constexpr int kBitmapConnectEthernet = 498;
inline constexpr int kBitmapRemoteControlTree = 502;
inline constexpr int kBitmapProbeList = 510;
inline constexpr int kBitmapMathLibrary = 513;
inline constexpr int kBitmapMathFunctionSave = 517;
inline constexpr int kBitmapModbusMapTree = 526;
inline constexpr int kBitmapConnectCellular = 630;
inline constexpr int kBitmapConnectWifi = 635;

// The 7-channel analog module's channel dialogs: low-level voltage or
// thermocouple, current, high voltage, cold junction.
inline constexpr int kDialogVxmLowVoltage = 326;
inline constexpr int kDialogVxmCurrent = 327;
inline constexpr int kDialogVxmHighVoltage = 328;
// The cold-junction dialog's 356 is also kBitmapCommLoggerConfig, a picture id.
inline constexpr int kDialogVxmColdJunction = 356;
// The range radios reuse the logger analog input's 1058, 1155 and 1060 to 1064, adding an eighth
// range at 1065.
inline constexpr int kIdcVxmRangeGroup = 1097;
inline constexpr int kIdcVxmRange1 = 1058;
inline constexpr int kIdcVxmRange2 = 1155;
inline constexpr int kIdcVxmRange3 = 1060;
inline constexpr int kIdcVxmRange4 = 1061;
inline constexpr int kIdcVxmRange5 = 1062;
inline constexpr int kIdcVxmRange6 = 1063;
inline constexpr int kIdcVxmRange7 = 1064;
inline constexpr int kIdcVxmRange8 = 1065;
inline constexpr int kIdcVxmSamplingGroup = 1130;
inline constexpr int kIdcVxmSlider = 1109;
// The slider's speed and precision ends are adjacent, 1363 and 1364.
inline constexpr int kIdcVxmSpeedEnd = 1363;
inline constexpr int kIdcVxmPrecisionEnd = 1364;
// Speed takes caption 1132, value 1129 and unit 1366; resolution takes caption 1131, value 1128
// and unit 1365.
inline constexpr int kIdcVxmSpeedCaption = 1132;
inline constexpr int kIdcVxmSpeed = 1129;
inline constexpr int kIdcVxmSpeedUnit = 1366;
inline constexpr int kIdcVxmResolutionCaption = 1131;
inline constexpr int kIdcVxmResolution = 1128;
inline constexpr int kIdcVxmResolutionUnit = 1365;
// Noise rejection 1126 and excitation 826 stand apart from the sampling run.
inline constexpr int kIdcVxmNoiseReject = 1126;
inline constexpr int kIdcVxmExcitation = 826;
inline constexpr int kIdcVxmScaling = 1353;
inline constexpr int kIdcVxmEditScaling = 1113;
inline constexpr int kIdcVxmUnitsLabel = 1354;
inline constexpr int kIdcVxmInputTypeGroup = 1356;
inline constexpr int kIdcVxmThermocouple = 1351;
inline constexpr int kIdcVxmLowVoltage = 1352;
inline constexpr int kIdcVxmThermocouplePicture = 1104;
inline constexpr int kIdcVxmLowVoltagePicture = 1105;
inline constexpr int kIdcVxmCelsius = 1045;
inline constexpr int kIdcVxmFahrenheit = 1044;
// The thermocouple range group 1360 and its use box 1361 follow full and limited range, 1358 and
// 1359.
inline constexpr int kIdcVxmTcRangeGroup = 1360;
inline constexpr int kIdcVxmTcRangeUse = 1361;
inline constexpr int kIdcVxmFullRange = 1358;
inline constexpr int kIdcVxmLimitedRange = 1359;
inline constexpr int kIdcVxmSettling = 825;       // settling time combo; settling multiplier edit
// The settling label 1127 and note 1170 are separate from the settling control's 825.
inline constexpr int kIdcVxmSettlingLabel = 1127;
inline constexpr int kIdcVxmSettlingNote = 1170;
inline constexpr int kIdcVxmExtendedSettling = 827;  // check box; the cold junction's update edit
inline constexpr int kIdcVxmAddress = 1096;
// The samples label 1233 and time label 1003 reuse the count and delay numbers.
inline constexpr int kIdcVxmSamplesLabel = 1233;
inline constexpr int kIdcVxmTimeLabel = 1003;

// Digital I/O module channel dialogs (the four share their control ids).
inline constexpr int kDialogVexaEventCount = 544;
inline constexpr int kDialogVexaFreqIn = 545;
inline constexpr int kDialogVexaFreqOut = 546;
inline constexpr int kDialogVexaFiveVolt = 547;
// Event, counter and discrete output match the logger digital I/O's 1023, 1024 and 1529, as do the
// pictures 1104, 1105 and 1108 and the choices 1029 and 1030.
inline constexpr int kIdcVexaEvent = 1023;
inline constexpr int kIdcVexaCounter = 1024;
inline constexpr int kIdcVexaDiscreteOutput = 1529;
inline constexpr int kIdcVexaEventPicture = 1104;
inline constexpr int kIdcVexaCounterPicture = 1105;
inline constexpr int kIdcVexaOutputPicture = 1108;
inline constexpr int kIdcVexaHighWhenHigh = 1029;
inline constexpr int kIdcVexaLowWhenHigh = 1030;
inline constexpr int kIdcVexaLogicGroup = 1581;
// The five-volt logic group 1301 and frequency input special group 1302 stand beside the shared
// 1581 and 1174.
inline constexpr int kIdcVexaFiveVoltLogicGroup = 1301;
inline constexpr int kIdcVexaDebounce = 11031;
inline constexpr int kIdcVexaSpecialGroup = 1174;
inline constexpr int kIdcVexaFreqInSpecialGroup = 1302;
inline constexpr int kIdcVexaOutputOnDisable = 1089;
inline constexpr int kIdcVexaClearOnEnable = 1090;
inline constexpr int kIdcVexaClearAfterOutput = 11062;
inline constexpr int kIdcVexaUnitsLabel = 1140;
// Open collector, frequency output and pull-up take 1531, 1532 and 1534.
inline constexpr int kIdcVexaOpenCollector = 1531;
inline constexpr int kIdcVexaFrequencyOutput = 1532;
inline constexpr int kIdcVexaPullUp = 1534;
inline constexpr int kIdcVexaCyclesNote = 1584;
// The slider 1578 and value 1579 match the general-purpose input's; the period value 1581 is the
// logic group's number too.
inline constexpr int kIdcVexaFrequencySlider = 1578;
inline constexpr int kIdcVexaFrequencyValue = 1579;
inline constexpr int kIdcVexaPeriodValue = 1581;

// User Login.
inline constexpr int kDialogUserLogin = 484;
// The user name's 1179 is also the new address edit and the e-mail address book button.
inline constexpr int kIdcLoginUserName = 1179;
inline constexpr int kIdcLoginPassword = 1443;

// Logger Connection.
inline constexpr int kDialogConnect = 378;
inline constexpr int kIdcConnectList = 1262;
// Add 1257, edit 1256 and delete 1258 are not in listed order; 1256 is the remove and cancel
// number of other dialogs.
inline constexpr int kIdcConnectAdd = 1257;
inline constexpr int kIdcConnectEdit = 1256;
inline constexpr int kIdcConnectDelete = 1258;
// Connect now and disconnect are adjacent, 1278 and 1279.
inline constexpr int kIdcConnectNow = 1278;
inline constexpr int kIdcConnectDisconnect = 1279;
inline constexpr int kIdcConnectShowAll = 1931;

// Connection Settings (the USB logger list shares the connect list's id).
inline constexpr int kDialogConnectionSettings = 382;
inline constexpr int kIdcSettingsName = 1001;
// Ethernet 1285, USB 1286 and RS-232 1287 are consecutive, while Wi-Fi 1887 and cellular 1888 lie
// far from them.
inline constexpr int kIdcSettingsEthernet = 1285;
inline constexpr int kIdcSettingsWiFi = 1887;
inline constexpr int kIdcSettingsCellular = 1888;
inline constexpr int kIdcSettingsUsb = 1286;
inline constexpr int kIdcSettingsRs232 = 1287;
// Address 1273 pairs with label 1291, port 1002 with 1292 and COM port 1288 with 1289.
inline constexpr int kIdcSettingsAddress = 1273;
inline constexpr int kIdcSettingsAddressLabel = 1291;
inline constexpr int kIdcSettingsIpPort = 1002;
inline constexpr int kIdcSettingsIpPortLabel = 1292;
inline constexpr int kIdcSettingsComPort = 1288;
inline constexpr int kIdcSettingsComPortLabel = 1289;
inline constexpr int kIdcSettingsUsbList = 1262;
// OK takes 1274, next to the address edit 1273.
inline constexpr int kIdcSettingsOk = 1274;

// Logged-data listing: the logger's sessions downloaded over the link.
inline constexpr int kDialogDataDownload = 390;
inline constexpr int kIdcDownloadSessionList = 1033;
// Erase selected, select all, deselect all, download selected and filter are consecutive, 1036 to
// 1040.
inline constexpr int kIdcDownloadEraseSelected = 1036;
inline constexpr int kIdcDownloadSelectAll = 1037;
inline constexpr int kIdcDownloadDeselectAll = 1038;
inline constexpr int kIdcDownloadSelected = 1039;
inline constexpr int kIdcDownloadFilter = 1040;
// Logger time, UTC and both are consecutive, 1797 to 1799.
inline constexpr int kIdcDownloadLoggerTime = 1797;
inline constexpr int kIdcDownloadUtcTime = 1798;
inline constexpr int kIdcDownloadBothTimes = 1799;

// Filtered download of one session by points and time window.
inline constexpr int kDialogFilterDownload = 392;
inline constexpr int kIdcFilterPointList = 1016;
inline constexpr int kIdcFilterGetLogData = 1376;
// Select and deselect all reuse the listing's 1037 and 1038; reset time range takes 1039.
inline constexpr int kIdcFilterSelectAll = 1037;
inline constexpr int kIdcFilterDeselectAll = 1038;
inline constexpr int kIdcFilterResetTimeRange = 1039;
inline constexpr int kIdcFilterStartDate = 11013;
inline constexpr int kIdcFilterStopDate = 11014;
inline constexpr int kIdcFilterStartTime = 11015;
inline constexpr int kIdcFilterStopTime = 11016;
inline constexpr int kIdcFilterStartAm = 1295;
inline constexpr int kIdcFilterStartPm = 1296;
inline constexpr int kIdcFilterStopAm = 1297;
inline constexpr int kIdcFilterStopPm = 1298;
// The two notices take 1411 and 1415.
inline constexpr int kIdcFilterStopUnknownNotice = 1411;
inline constexpr int kIdcFilterStillLoggingNotice = 1415;

// Memory-card sessions read in the PC's card reader.
inline constexpr int kDialogCardDownload = 471;
inline constexpr int kIdcCardSessionList = 1011;
// Download 1036, cancel 1256 and erase 1257 reuse numbers the logged-data and connection dialogs
// use.
inline constexpr int kIdcCardDownload = 1036;
inline constexpr int kIdcCardCancelDownload = 1256;
inline constexpr int kIdcCardEraseSelected = 1257;
// Progress 1425 and status 1427 are two apart.
inline constexpr int kIdcCardProgress = 1425;
inline constexpr int kIdcCardStatus = 1427;
// Local, UTC and both times take 1889 to 1891, not the listing's 1797 to 1799.
inline constexpr int kIdcCardLocalTime = 1889;
inline constexpr int kIdcCardUtcTime = 1890;
inline constexpr int kIdcCardBothTimes = 1891;

// E-mail address book: the editor, the entry of a new address and the
// selection of To and From addresses.
inline constexpr int kDialogAddressBook = 347;
inline constexpr int kIdcAddressBookList = 1341;
// Add 1183 and delete 1182 are adjacent, add the higher.
inline constexpr int kIdcAddressBookAdd = 1183;
inline constexpr int kIdcAddressBookDelete = 1182;
inline constexpr int kDialogAddAddressToBook = 490;
inline constexpr int kIdcNewAddress = 1179;
inline constexpr int kDialogAddressSelection = 489;
// The book list and message list are adjacent, 1451 and 1452; add and remove take 1036 and 1256.
inline constexpr int kIdcSelectionBookList = 1451;
inline constexpr int kIdcSelectionMessageList = 1452;
inline constexpr int kIdcSelectionAdd = 1036;
inline constexpr int kIdcSelectionRemove = 1256;

// File Specification page of the e-mail and FTP sheets.
inline constexpr int kDialogEmailAttachPage = 360;
// None, all new and last acquired take 1249, 1250 and 1252.
inline constexpr int kIdcAttachAllNew = 1250;
inline constexpr int kIdcAttachLastAcquired = 1252;
inline constexpr int kIdcAttachNone = 1249;
// Comma-separated, tab-separated, Ombrelix format and raw data take 1204, 1205, 1208 and 1209.
inline constexpr int kIdcAttachCommaSeparated = 1204;
inline constexpr int kIdcAttachTabSeparated = 1205;
inline constexpr int kIdcAttachOmbrelixFormat = 1208;
inline constexpr int kIdcAttachRawData = 1209;
// The four content choices are consecutive, 1841 to 1844.
inline constexpr int kIdcAttachContentEach = 1841;
inline constexpr int kIdcAttachContentFirst = 1842;
inline constexpr int kIdcAttachContentNamesFirst = 1843;
inline constexpr int kIdcAttachContentNone = 1844;
// Date-time 1004 and serial number 1005 are adjacent; the logger name takes 1845, just after the
// content run.
inline constexpr int kIdcAttachAppendDateTime = 1004;
inline constexpr int kIdcAttachAppendSerialNumber = 1005;
inline constexpr int kIdcAttachAppendLoggerName = 1845;
inline constexpr int kIdcAttachBaseFilename = 1206;
// The data and filename groups are adjacent, 1384 and 1385.
inline constexpr int kIdcAttachDataGroup = 1384;
inline constexpr int kIdcAttachFilenameGroup = 1385;

// The e-mail icon's dialog (358) and its message page (342).
inline constexpr int kDialogEmail = 358;
inline constexpr int kIdcEmailSheetFrame = 1212;
inline constexpr int kDialogEmailMsgPage = 342;
// To, from and subject are consecutive, 1180 to 1182; the address book button takes 1179 and the
// select buttons 1036 and 1037.
inline constexpr int kIdcEmailTo = 1180;
inline constexpr int kIdcEmailFrom = 1181;
inline constexpr int kIdcEmailSubject = 1182;
inline constexpr int kIdcEmailAddressBook = 1179;
inline constexpr int kIdcEmailSelectTo = 1036;
inline constexpr int kIdcEmailSelectFrom = 1037;
inline constexpr int kIdcEmailModeEdit = 1234;
inline constexpr int kIdcEmailModeNumbers = 1235;
inline constexpr int kIdcEmailModeNames = 1236;
inline constexpr int kIdcEmailInputList = 1203;
// The input label's 1330 is the LCD editor's format description number.
inline constexpr int kIdcEmailInputLabel = 1330;
inline constexpr int kIdcEmailLowText = 1158;
inline constexpr int kIdcEmailHighText = 1159;
inline constexpr int kIdcEmailInsert = 3;
inline constexpr int kIdcEmailMessage = 1088;
inline constexpr int kIdcEmailPreview = 1148;
// The logger id takes 1846, after the attachment page's 1841 to 1845.
inline constexpr int kIdcEmailLoggerId = 1846;

// The FTP icon's dialog (361) and its destination page (343).
inline constexpr int kDialogFtp = 361;
inline constexpr int kIdcFtpSheetFrame = 1212;
inline constexpr int kDialogFtpDestPage = 343;
// Active and passive are adjacent, 1517 and 1518.
inline constexpr int kIdcFtpActive = 1517;
inline constexpr int kIdcFtpPassive = 1518;
// The directory 1178 and subdirectory 1840 stand apart.
inline constexpr int kIdcFtpDirectory = 1178;
inline constexpr int kIdcFtpSubdirectory = 1840;

// The logger's Modbus settings page (529).
inline constexpr int kDialogModbusPage = 529;
inline constexpr int kIdcModbusTabs = 1483;
inline constexpr int kIdcModbusAddressTree = 1474;
inline constexpr int kIdcModbusFunctionsGroup = 1502;
// RTU master 1552, RTU slave 1554, TCP client 1697 and TCP server 1555 are not in listed order.
inline constexpr int kIdcModbusRtuMaster = 1552;
inline constexpr int kIdcModbusRtuSlave = 1554;
inline constexpr int kIdcModbusTcpClient = 1697;
inline constexpr int kIdcModbusTcpServer = 1555;
inline constexpr int kIdcModbusHighWordFirst = 1486;
inline constexpr int kIdcModbusRetry = 1801;
// Timeout takes edit 1189, label 1556 and default 1557; delay takes 1004, 1558 and 1560.
inline constexpr int kIdcModbusTimeout = 1189;
inline constexpr int kIdcModbusTimeoutLabel = 1556;
inline constexpr int kIdcModbusTimeoutDefault = 1557;
inline constexpr int kIdcModbusDelay = 1004;
inline constexpr int kIdcModbusDelayLabel = 1558;
inline constexpr int kIdcModbusDelayDefault = 1560;
inline constexpr int kIdcModbusTcpGroup = 1500;
inline constexpr int kIdcModbusPortLabel = 1503;
// Port 1001 and default port 1036 reuse common numbers; the port label takes 1503.
inline constexpr int kIdcModbusPort = 1001;
inline constexpr int kIdcModbusDefaultPort = 1036;
inline constexpr int kIdcModbusFilterClients = 1511;
// The subnet mask option takes the low id 21.
inline constexpr int kIdcModbusUseSubnetMasks = 21;
inline constexpr int kIdcModbusSerialGroup = 1499;
inline constexpr int kIdcModbusBitRateLabel = 1504;
// The bit rate's 1299 and node address 1002 reuse common numbers beside their labels 1504 and
// 1508.
inline constexpr int kIdcModbusBitRate = 1299;
inline constexpr int kIdcModbusNodeAddressLabel = 1508;
inline constexpr int kIdcModbusNodeAddress = 1002;
// The four parity choices are consecutive, 1546 to 1549.
inline constexpr int kIdcModbusParityNone1 = 1546;
inline constexpr int kIdcModbusParityNone2 = 1547;
inline constexpr int kIdcModbusParityEven = 1548;
inline constexpr int kIdcModbusParityOdd = 1549;

// "Modbus Register Access Test" (552).
inline constexpr int kDialogModbusTest = 552;
inline constexpr int kIdcModbusTestResult = 1551;
// The value's 1554 is also the Modbus page's RTU slave; send takes 1036.
inline constexpr int kIdcModbusTestValue = 1554;
inline constexpr int kIdcModbusTestSend = 1036;

// Cursors (their own numbering: 579 is also a picture).
inline constexpr int kCursorTrigger = 137;
inline constexpr int kCursorMove = 154;
inline constexpr int kCursorSelectInput = 166;
inline constexpr int kCursorEnableInput = 167;
inline constexpr int kCursorInput = 279;
inline constexpr int kCursorOutput = 280;
inline constexpr int kCursorPaletteDrag = 465;
inline constexpr int kCursorOwnConnector = 466;
// Connector 15 is 546 and 16 is 544, 19 is 570 and 20 is 569: in each pair the higher connector
// has the lower number.
inline constexpr int kCursorConnector15 = 546;
inline constexpr int kCursorConnector16 = 544;
inline constexpr int kCursorConnector19 = 570;
inline constexpr int kCursorConnector20 = 569;
inline constexpr int kCursorInvertedOutput = 599;
// Plus and minus inputs are adjacent, 577 and 578.
inline constexpr int kCursorPlusInput = 577;
inline constexpr int kCursorMinusInput = 578;
// High threshold 580 is one above low threshold 579.
inline constexpr int kCursorHighThreshold = 580;
inline constexpr int kCursorLowThreshold = 579;
// Set and reset inputs are adjacent, 575 and 576.
inline constexpr int kCursorSetInput = 575;
inline constexpr int kCursorResetInput = 576;
// W and Z are 598 and 597, X and Y 574 and 573; each pair counts down.
inline constexpr int kCursorInputW = 598;
inline constexpr int kCursorInputX = 574;
inline constexpr int kCursorInputY = 573;
inline constexpr int kCursorInputZ = 597;

}  // namespace corvane::res

-- Doors, door groups with their rules, areas, time zones, firms and the live state the server keeps
-- about controllers and cameras.
--
-- Conventions of every schema file:
-- * ids, door addresses, card codes and 32-bit masks are INT UNSIGNED; money is whole currency units;
-- * every column is NOT NULL with a default, because the client's INSERTs name only the columns they
--   set and its list fills read the other columns back as text;
-- * zero dates mean "not yet" / "none" and are written and compared by the client, so the server runs
--   without NO_ZERO_DATE and without strict mode;
-- * text columns are cp1250, the code page the client speaks on the wire.
SET NAMES cp1250;
ALTER DATABASE CHARACTER SET cp1250 COLLATE cp1250_general_ci;

-- Places that doors lead from and into. Area 0 is "outside" everywhere and has no row.
CREATE TABLE `areas` (
    `id` INT UNSIGNED NOT NULL AUTO_INCREMENT,
    `name` VARCHAR(128) NOT NULL DEFAULT '',
    `firmId` INT UNSIGNED NOT NULL DEFAULT 0,
    `lunchArea` TINYINT UNSIGNED NOT NULL DEFAULT 0,
    `excludeFromFireService` TINYINT UNSIGNED NOT NULL DEFAULT 0,
    `capacity` INT NOT NULL DEFAULT 0,
    `doorGroupOfOwners` INT UNSIGNED NOT NULL DEFAULT 0,
    `doorIdOfSensorInputForOccupation` INT UNSIGNED NOT NULL DEFAULT 0,
    `mailRecipients` VARCHAR(512) NOT NULL DEFAULT '',
    `enteringDelayInSeconds` INT UNSIGNED NOT NULL DEFAULT 0,
    PRIMARY KEY (`id`),
    KEY `areas_name` (`name`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_general_ci;

-- Doors, readers, relay panels, cameras and issuer doors. The id is the door address (bus, node and
-- channel packed into 32 bits); the controllers define the doors, the client never inserts one.
CREATE TABLE `doors` (
    `id` INT UNSIGNED NOT NULL,
    `name` VARCHAR(128) NOT NULL DEFAULT '',
    `type` INT UNSIGNED NOT NULL DEFAULT 0,
    `areaFrom` INT UNSIGNED NOT NULL DEFAULT 0,
    `areaTo` INT UNSIGNED NOT NULL DEFAULT 0,
    `antiPassBack` TINYINT UNSIGNED NOT NULL DEFAULT 0,
    `emergencyOpening` TINYINT UNSIGNED NOT NULL DEFAULT 0,
    `guestEntry` TINYINT UNSIGNED NOT NULL DEFAULT 0,
    `denyOnInput` TINYINT UNSIGNED NOT NULL DEFAULT 0,
    `baseFunctionCode` INT UNSIGNED NOT NULL DEFAULT 0,
    `printerTapeLengthInMm` INT UNSIGNED NOT NULL DEFAULT 0,
    `printerTapeAlertUnderMm` INT UNSIGNED NOT NULL DEFAULT 0,
    `ipCamUrl` VARCHAR(256) NOT NULL DEFAULT '',
    `alternateTriggerDoorId` INT UNSIGNED NOT NULL DEFAULT 0,
    `alternateTriggerTwoDoorsMode` TINYINT UNSIGNED NOT NULL DEFAULT 0,
    `autoOpenTimeZone` INT UNSIGNED NOT NULL DEFAULT 0,
    `autoOpenStartByAccess` TINYINT UNSIGNED NOT NULL DEFAULT 0,
    `cardCodeBitDepth` INT NOT NULL DEFAULT 0,
    `doorSensorPolarity` TINYINT UNSIGNED NOT NULL DEFAULT 0,
    `doorOpenMessage` VARCHAR(256) NOT NULL DEFAULT '',
    `doorCloseMessage` VARCHAR(256) NOT NULL DEFAULT '',
    `doorForceOpenMessage` VARCHAR(256) NOT NULL DEFAULT '',
    `doorOpenTimeoutMessage` VARCHAR(256) NOT NULL DEFAULT '',
    `doorOpenTimeoutSeconds` INT UNSIGNED NOT NULL DEFAULT 0,
    `doorAlarmInputActivatedMessage` VARCHAR(256) NOT NULL DEFAULT '',
    `doorAlarmInputDeactivatedMessage` VARCHAR(256) NOT NULL DEFAULT '',
    `doorTamperOpenedMessage` VARCHAR(256) NOT NULL DEFAULT '',
    `doorTamperClosedMessage` VARCHAR(256) NOT NULL DEFAULT '',
    `decrementsNumAccessRightsLeft` INT UNSIGNED NOT NULL DEFAULT 0,
    `K4SerialDevicePath` VARCHAR(256) NOT NULL DEFAULT '',
    `camId` INT UNSIGNED NOT NULL DEFAULT 0,
    `autoUploadEnabled` TINYINT UNSIGNED NOT NULL DEFAULT 0,
    `mapTitle` VARCHAR(256) NOT NULL DEFAULT '',
    -- Server-defined: low 6 bits an action, bit 0x80 "settings changed, re-read".
    `emergencyAction` TINYINT UNSIGNED NOT NULL DEFAULT 0,
    `autoOpenAction` TINYINT UNSIGNED NOT NULL DEFAULT 0,
    -- Requests the server carries out: 1 open (2 = second channel of a two-channel controller), print.
    `openRequest` TINYINT UNSIGNED NOT NULL DEFAULT 0,
    `openRequestAfter` DATETIME NOT NULL DEFAULT '0000-00-00 00:00:00',
    `printRequest` TINYINT UNSIGNED NOT NULL DEFAULT 0,
    -- What an issuer door (guestEntry > 0) registers the next presented card as.
    `guestDoorGroup` INT UNSIGNED NOT NULL DEFAULT 0,
    `guestName` VARCHAR(255) NOT NULL DEFAULT '',
    `guestNote` TEXT NOT NULL DEFAULT '',
    `guestLicensePlate` VARCHAR(64) NOT NULL DEFAULT '',
    `guestTargetFirm` INT UNSIGNED NOT NULL DEFAULT 0,
    `guestTargetPerson` INT UNSIGNED NOT NULL DEFAULT 0,
    `guestValidFrom` DATETIME NOT NULL DEFAULT '0000-00-00 00:00:00',
    `guestValidTo` DATETIME NOT NULL DEFAULT '0000-00-00 00:00:00',
    `guestProgramId` INT UNSIGNED NOT NULL DEFAULT 0,
    `guestLinkTo` INT UNSIGNED NOT NULL DEFAULT 0,
    PRIMARY KEY (`id`),
    KEY `doors_areaFrom` (`areaFrom`),
    KEY `doors_areaTo` (`areaTo`),
    KEY `doors_type` (`type`),
    KEY `doors_guestEntry` (`guestEntry`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_general_ci;

-- Door groups: the access rights of users and, with the guest columns, the guest ticket types.
-- The list views read them with SELECT * and take field 0 as the id and field 1 as the name.
CREATE TABLE `doorgroups` (
    `id` INT UNSIGNED NOT NULL AUTO_INCREMENT,
    `name` VARCHAR(128) NOT NULL DEFAULT '',
    `emergencyReader` INT UNSIGNED NOT NULL DEFAULT 0,
    `ncno` TINYINT UNSIGNED NOT NULL DEFAULT 0,
    `guestExitReader` INT UNSIGNED NOT NULL DEFAULT 0,
    `guestExitReadersGroupId` INT UNSIGNED NOT NULL DEFAULT 0,
    `monthlyPrice` INT UNSIGNED NOT NULL DEFAULT 0,
    `requiredMinimalPrice` INT UNSIGNED NOT NULL DEFAULT 0,
    `disableRelayBoards` TINYINT UNSIGNED NOT NULL DEFAULT 0,
    `guestUnitPrice` INT UNSIGNED NOT NULL DEFAULT 0,
    `guestBaseUnits` INT UNSIGNED NOT NULL DEFAULT 0,
    `guestMaxUnits` INT UNSIGNED NOT NULL DEFAULT 0,
    `guestMinGroupMembers` INT UNSIGNED NOT NULL DEFAULT 0,
    `guestSelectableFrom` TIME NOT NULL DEFAULT '00:00:00',
    `guestSelectableTo` TIME NOT NULL DEFAULT '23:59:59',
    -- Bit 0 Sunday ... bit 6 Saturday.
    `guestSelectableOnDays` INT UNSIGNED NOT NULL DEFAULT 127,
    `guestValidForDays` INT UNSIGNED NOT NULL DEFAULT 0,
    `guestNumAccessRights` INT UNSIGNED NOT NULL DEFAULT 0,
    `parkingArea` INT UNSIGNED NOT NULL DEFAULT 0,
    `maxOverParkingMins` INT UNSIGNED NOT NULL DEFAULT 0,
    `defaultProgramId` INT UNSIGNED NOT NULL DEFAULT 0,
    `customTicketInfo` TEXT NOT NULL DEFAULT '',
    PRIMARY KEY (`id`),
    KEY `doorgroups_name` (`name`),
    KEY `doorgroups_defaultProgramId` (`defaultProgramId`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_general_ci;

-- One door of a door group. The editor rewrites a group's rules as a whole, one row per door.
CREATE TABLE `doorgrouprules` (
    `groupId` INT UNSIGNED NOT NULL DEFAULT 0,
    `doorId` INT UNSIGNED NOT NULL DEFAULT 0,
    `timezoneId` INT UNSIGNED NOT NULL DEFAULT 0,
    -- Credential bits (1 PIN, 2 card, 4 finger, 8 Bluetooth, 16 face): any of "or", all of "and".
    `accessMaskOr` INT UNSIGNED NOT NULL DEFAULT 0,
    `accessMaskAnd` INT UNSIGNED NOT NULL DEFAULT 0,
    `baseFunctionCode` INT UNSIGNED NOT NULL DEFAULT 0,
    `relayBoardDoorId` INT UNSIGNED NOT NULL DEFAULT 0,
    `relayBoardChannelMask` INT UNSIGNED NOT NULL DEFAULT 0,
    `alcoholTestPercent` INT UNSIGNED NOT NULL DEFAULT 0,
    `packageTestPercent` INT UNSIGNED NOT NULL DEFAULT 0,
    `cardcodeLogicalAndTimeoutInSecs` INT UNSIGNED NOT NULL DEFAULT 0,
    UNIQUE KEY `doorgrouprules_group_door` (`groupId`, `doorId`),
    KEY `doorgrouprules_timezoneId` (`timezoneId`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_general_ci;

-- Ordered subgroups whose rules a door group inherits (read depth first).
CREATE TABLE `doorgroupsubgroups` (
    `groupId` INT UNSIGNED NOT NULL DEFAULT 0,
    `subGroupId` INT UNSIGNED NOT NULL DEFAULT 0,
    `subGroupOrder` INT UNSIGNED NOT NULL DEFAULT 0,
    KEY `doorgroupsubgroups_group_order` (`groupId`, `subGroupOrder`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_general_ci;

-- Time zones; their daily periods are in timezonerules. Zone 0 means "at any time" and has no row.
CREATE TABLE `timezones` (
    `id` INT UNSIGNED NOT NULL AUTO_INCREMENT,
    `name` VARCHAR(64) NOT NULL DEFAULT '',
    PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_general_ci;

-- The ten daily periods of a time zone from a day on. The editor may insert the 32 values without a
-- column list, so the columns are exactly these, in this order: zone, day, then per period its
-- start and end (minutes after midnight) and its parking tariff.
CREATE TABLE `timezonerules` (
    `groupId` INT UNSIGNED NOT NULL DEFAULT 0,
    `validFrom` DATE NOT NULL DEFAULT '0000-00-00',
    `startMins1` INT UNSIGNED NOT NULL DEFAULT 0,
    `endMins1` INT UNSIGNED NOT NULL DEFAULT 0,
    `ticketTariffId1` INT UNSIGNED NOT NULL DEFAULT 0,
    `startMins2` INT UNSIGNED NOT NULL DEFAULT 0,
    `endMins2` INT UNSIGNED NOT NULL DEFAULT 0,
    `ticketTariffId2` INT UNSIGNED NOT NULL DEFAULT 0,
    `startMins3` INT UNSIGNED NOT NULL DEFAULT 0,
    `endMins3` INT UNSIGNED NOT NULL DEFAULT 0,
    `ticketTariffId3` INT UNSIGNED NOT NULL DEFAULT 0,
    `startMins4` INT UNSIGNED NOT NULL DEFAULT 0,
    `endMins4` INT UNSIGNED NOT NULL DEFAULT 0,
    `ticketTariffId4` INT UNSIGNED NOT NULL DEFAULT 0,
    `startMins5` INT UNSIGNED NOT NULL DEFAULT 0,
    `endMins5` INT UNSIGNED NOT NULL DEFAULT 0,
    `ticketTariffId5` INT UNSIGNED NOT NULL DEFAULT 0,
    `startMins6` INT UNSIGNED NOT NULL DEFAULT 0,
    `endMins6` INT UNSIGNED NOT NULL DEFAULT 0,
    `ticketTariffId6` INT UNSIGNED NOT NULL DEFAULT 0,
    `startMins7` INT UNSIGNED NOT NULL DEFAULT 0,
    `endMins7` INT UNSIGNED NOT NULL DEFAULT 0,
    `ticketTariffId7` INT UNSIGNED NOT NULL DEFAULT 0,
    `startMins8` INT UNSIGNED NOT NULL DEFAULT 0,
    `endMins8` INT UNSIGNED NOT NULL DEFAULT 0,
    `ticketTariffId8` INT UNSIGNED NOT NULL DEFAULT 0,
    `startMins9` INT UNSIGNED NOT NULL DEFAULT 0,
    `endMins9` INT UNSIGNED NOT NULL DEFAULT 0,
    `ticketTariffId9` INT UNSIGNED NOT NULL DEFAULT 0,
    `startMins10` INT UNSIGNED NOT NULL DEFAULT 0,
    `endMins10` INT UNSIGNED NOT NULL DEFAULT 0,
    `ticketTariffId10` INT UNSIGNED NOT NULL DEFAULT 0,
    PRIMARY KEY (`groupId`, `validFrom`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_general_ci;

-- Parking tariffs. The time zone editor maps its choice position to the id, so ids run 1, 2, 3 ...
CREATE TABLE `tickettariffs` (
    `id` INT UNSIGNED NOT NULL AUTO_INCREMENT,
    `name` VARCHAR(64) NOT NULL DEFAULT '',
    `oneUnitPrice` INT UNSIGNED NOT NULL DEFAULT 0,
    PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_general_ci;

-- Names of the worktime function codes. The door group editor maps its choice position to the code,
-- so codes run 1, 2, 3 ... without gaps.
CREATE TABLE `functionlabels` (
    `functionCode` INT UNSIGNED NOT NULL,
    `text` VARCHAR(255) NOT NULL DEFAULT '',
    PRIMARY KEY (`functionCode`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_general_ci;

-- Firms of users, areas and operators. SELECT * readers take field 0 as the id, field 1 as the name.
CREATE TABLE `firms` (
    `id` INT UNSIGNED NOT NULL AUTO_INCREMENT,
    `name` VARCHAR(256) NOT NULL DEFAULT '',
    `VATNumber` VARCHAR(32) NOT NULL DEFAULT '',
    `bankAccountNumber` VARCHAR(32) NOT NULL DEFAULT '',
    `state` VARCHAR(64) NOT NULL DEFAULT '',
    `address` VARCHAR(128) NOT NULL DEFAULT '',
    `postalCode` VARCHAR(32) NOT NULL DEFAULT '',
    `phone` VARCHAR(32) NOT NULL DEFAULT '',
    `email` VARCHAR(64) NOT NULL DEFAULT '',
    `webPage` VARCHAR(128) NOT NULL DEFAULT '',
    `shortName` VARCHAR(32) NOT NULL DEFAULT '',
    `bonusUnitsByTerminal` INT UNSIGNED NOT NULL DEFAULT 0,
    `bonusPerDay` INT UNSIGNED NOT NULL DEFAULT 0,
    PRIMARY KEY (`id`),
    KEY `firms_name` (`name`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_general_ci;

-- A firm's parking-lot quota per area (area 0 = all areas).
CREATE TABLE `firmparkinglots` (
    `firmId` INT UNSIGNED NOT NULL DEFAULT 0,
    `areaId` INT UNSIGNED NOT NULL DEFAULT 0,
    `normalLots` INT UNSIGNED NOT NULL DEFAULT 0,
    `priorityLots` INT UNSIGNED NOT NULL DEFAULT 0,
    PRIMARY KEY (`firmId`, `areaId`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_general_ci;

-- A firm's logo and map for the info panels; the editor inserts the firm id alone.
CREATE TABLE `ip_r_firmimages` (
    `firmId` INT UNSIGNED NOT NULL,
    `showOnInfoPanel` TINYINT UNSIGNED NOT NULL DEFAULT 0,
    -- 1 normal, 2 double size.
    `logosize` TINYINT UNSIGNED NOT NULL DEFAULT 1,
    `logo` VARCHAR(255) NOT NULL DEFAULT '',
    `map` VARCHAR(255) NOT NULL DEFAULT '',
    `newLogo` DATETIME NOT NULL DEFAULT '0000-00-00 00:00:00',
    `newMap` DATETIME NOT NULL DEFAULT '0000-00-00 00:00:00',
    PRIMARY KEY (`firmId`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_general_ci;

-- Controller life signals, kept current by the server.
CREATE TABLE `lifesignals` (
    `doorId` INT UNSIGNED NOT NULL,
    `lastStart` DATETIME NOT NULL DEFAULT '0000-00-00 00:00:00',
    `lastLifeSignal` DATETIME NOT NULL DEFAULT '0000-00-00 00:00:00',
    `note` TEXT NOT NULL DEFAULT '',
    -- The server's own: whether the stand-in's simulated controller keeps signalling.
    `simulatedOnline` TINYINT UNSIGNED NOT NULL DEFAULT 1,
    PRIMARY KEY (`doorId`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_general_ci;

-- The last unrecognised plate of each camera that waits for an operator: popup 1 waiting,
-- 2 decided by LPRProcessingData, 0 done.
CREATE TABLE `lastlicenseplates` (
    `camId` INT UNSIGNED NOT NULL,
    `licensePlate` VARCHAR(32) NOT NULL DEFAULT '',
    `time` DATETIME NOT NULL DEFAULT '0000-00-00 00:00:00',
    `path` VARCHAR(255) NOT NULL DEFAULT '',
    `doorId` INT UNSIGNED NOT NULL DEFAULT 0,
    `openDoorId` INT UNSIGNED NOT NULL DEFAULT 0,
    `popup` TINYINT UNSIGNED NOT NULL DEFAULT 0,
    -- A language key chosen by the server for the operator, or empty.
    `result` VARCHAR(128) NOT NULL DEFAULT '',
    PRIMARY KEY (`camId`),
    KEY `lastlicenseplates_popup` (`popup`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_general_ci;

-- Plates refused at the barriers.
CREATE TABLE `lprblacklist` (
    `licensePlate` VARCHAR(16) NOT NULL,
    `note` VARCHAR(512) NOT NULL DEFAULT '',
    PRIMARY KEY (`licensePlate`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_general_ci;

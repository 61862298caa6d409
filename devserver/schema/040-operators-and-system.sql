-- Operators and their right templates, system settings, the event log, the audit log, the language
-- tables and the server's own bookkeeping.
SET NAMES cp1250;

-- Version rows read at login: the client refuses a database row other than "V5.1.3".
CREATE TABLE `version` (
    `name` VARCHAR(32) NOT NULL,
    `version` VARCHAR(64) NOT NULL DEFAULT '',
    PRIMARY KEY (`name`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_general_ci;

-- Right templates: event list columns, view rights and edit rights as 32-bit masks. Template 1 is the
-- supervisor template (the client grants it everything); new templates get ids above it.
CREATE TABLE `righttemplates` (
    `id` INT UNSIGNED NOT NULL AUTO_INCREMENT,
    `name` VARCHAR(128) NOT NULL DEFAULT '',
    `eventListCols` INT UNSIGNED NOT NULL DEFAULT 0,
    `rights` INT UNSIGNED NOT NULL DEFAULT 0,
    `rightsEditor` INT UNSIGNED NOT NULL DEFAULT 0,
    PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_general_ci;

-- Operator accounts; rows with right template 0 are the accounts of the system's servers.
CREATE TABLE `installers` (
    `id` INT UNSIGNED NOT NULL AUTO_INCREMENT,
    `name` VARCHAR(32) NOT NULL DEFAULT '',
    -- Only ever the stored form of a password (see the triggers in 050-server-routines.sql).
    `pass` VARCHAR(255) NOT NULL DEFAULT '',
    -- SRVHashPersonalData of the LDAP user name, or empty.
    `ldapUserName` VARCHAR(255) NOT NULL DEFAULT '',
    `userClientAsDefault` TINYINT UNSIGNED NOT NULL DEFAULT 0,
    `userId` INT UNSIGNED NOT NULL DEFAULT 0,
    `firmId` INT UNSIGNED NOT NULL DEFAULT 0,
    `rightTemplateId` INT UNSIGNED NOT NULL DEFAULT 0,
    `columnWidths` TEXT NOT NULL DEFAULT '',
    -- Name of the operator's language table.
    `language` VARCHAR(64) NOT NULL DEFAULT 'lang_eng',
    `note` VARCHAR(256) NOT NULL DEFAULT '',
    `busServiceId` INT UNSIGNED NOT NULL DEFAULT 0,
    -- Panels shown at start: 0x01 area capacity, 0x02 ticket issuing, 0x04 guest card,
    -- 0x08 manual opening, 0x10 firm vehicles.
    `visibleWindowFlags` INT UNSIGNED NOT NULL DEFAULT 0,
    -- The last web report token handed out (SRVHashLoginId).
    `loginId` VARCHAR(255) NOT NULL DEFAULT '',
    PRIMARY KEY (`id`),
    UNIQUE KEY `name` (`name`),
    KEY `installers_ldapUserName` (`ldapUserName`),
    KEY `installers_rightTemplateId` (`rightTemplateId`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_general_ci;

-- System-wide settings. Names are stored in exactly the spelling the client asks for, since some
-- readers compare the returned name case-sensitively. `group` only groups the settings view.
CREATE TABLE `config` (
    `group` VARCHAR(64) NOT NULL DEFAULT '',
    `name` VARCHAR(64) NOT NULL,
    `value` VARCHAR(512) NOT NULL DEFAULT '',
    `visible` TINYINT UNSIGNED NOT NULL DEFAULT 0,
    PRIMARY KEY (`name`),
    KEY `config_group` (`group`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_general_ci;

-- The event log: controller events written by the server and the events the client writes. The
-- client pages it by (time, id) and reads the newest id, so ids grow with insertion.
CREATE TABLE `eventlist` (
    `id` INT UNSIGNED NOT NULL AUTO_INCREMENT,
    `time` DATETIME NOT NULL DEFAULT '0000-00-00 00:00:00',
    `doorId` INT UNSIGNED NOT NULL DEFAULT 0,
    `event` INT UNSIGNED NOT NULL DEFAULT 0,
    `functionCode` INT UNSIGNED NOT NULL DEFAULT 0,
    `userId` INT UNSIGNED NOT NULL DEFAULT 0,
    -- Vehicles in the parking lot at a parking event (24, 25).
    `numVehiclesInParkingLot` INT NOT NULL DEFAULT 0,
    -- "Label: value;" pairs that reports parse; guest notes written by the server are UTF-8.
    `note` TEXT NOT NULL DEFAULT '',
    `guestId` INT UNSIGNED NOT NULL DEFAULT 0,
    -- Login name of the server account that recorded the event.
    `server` VARCHAR(64) NOT NULL DEFAULT '',
    `disabled` TINYINT UNSIGNED NOT NULL DEFAULT 0,
    -- File-store path of the event's picture, blank when none.
    `eventImagePath` VARCHAR(255) NOT NULL DEFAULT '',
    PRIMARY KEY (`id`),
    KEY `time_id` (`time`, `id`),
    KEY `event_id` (`event`, `id`),
    KEY `eventlist_event_time` (`event`, `time`),
    KEY `eventlist_user_time` (`userId`, `time`),
    KEY `eventlist_server_event_time` (`server`, `event`, `time`),
    KEY `eventlist_event_guest` (`event`, `guestId`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_general_ci;

-- Audit log: every changing statement of the editors and save sections, with the operator's name.
CREATE TABLE `clientqueries` (
    `id` INT UNSIGNED NOT NULL AUTO_INCREMENT,
    `time` DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
    `query` MEDIUMTEXT NOT NULL DEFAULT '',
    `user` VARCHAR(64) NOT NULL DEFAULT '',
    PRIMARY KEY (`id`),
    KEY `clientqueries_time` (`time`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_general_ci;

-- Language tables: one per language, named lang_ + a three-letter code, listed by the client with
-- SHOW TABLES LIKE 'lang_%' (so no other table may match that pattern). Row lang_title names the
-- language. Each has an event label table named eventlabels_ + the language table's name; a label
-- that starts with "!" marks the event's row red, one that starts with "*" or "+" amber.
CREATE TABLE `lang_eng` (
    `id` VARCHAR(128) NOT NULL,
    `title` TEXT NOT NULL DEFAULT '',
    PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_general_ci;

CREATE TABLE `lang_hun` (
    `id` VARCHAR(128) NOT NULL,
    `title` TEXT NOT NULL DEFAULT '',
    PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_general_ci;

CREATE TABLE `eventlabels_lang_eng` (
    `event` INT UNSIGNED NOT NULL,
    `text` VARCHAR(255) NOT NULL DEFAULT '',
    PRIMARY KEY (`event`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_general_ci;

CREATE TABLE `eventlabels_lang_hun` (
    `event` INT UNSIGNED NOT NULL,
    `text` VARCHAR(255) NOT NULL DEFAULT '',
    PRIMARY KEY (`event`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_general_ci;

-- The server's own: named settings that never leave the server (the key of SRVHashPersonalData).
-- The routines that read it run with their definer's rights, so the account the stand-in serves the
-- client with needs no right on this table.
CREATE TABLE `srv_settings` (
    `name` VARCHAR(64) NOT NULL,
    `value` VARCHAR(255) NOT NULL DEFAULT '',
    PRIMARY KEY (`name`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_general_ci;

-- The server's own: the controller buses it drives, which the stand-in simulates. A bus of kind 9 is
-- served by one packet controller at node 1; `controllerId` is that of the bus's packet controller.
-- The device type of each node is the type of the node's door on channel 0 in `doors`.
CREATE TABLE `srv_buses` (
    `bus` TINYINT UNSIGNED NOT NULL,
    `name` VARCHAR(255) NOT NULL DEFAULT '',
    `kind` TINYINT UNSIGNED NOT NULL DEFAULT 0,
    `controllerId` INT UNSIGNED NOT NULL DEFAULT 0,
    PRIMARY KEY (`bus`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_general_ci;

-- Web report tokens handed out by SRVHashLoginId; a token is good until it expires.
CREATE TABLE `srv_loginids` (
    `token` CHAR(32) CHARACTER SET ascii COLLATE ascii_bin NOT NULL,
    `login` VARCHAR(32) NOT NULL DEFAULT '',
    `expiresAt` DATETIME NOT NULL,
    PRIMARY KEY (`token`),
    KEY `srv_loginids_expiresAt` (`expiresAt`)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_general_ci;

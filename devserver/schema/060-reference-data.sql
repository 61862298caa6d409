-- Rows every site starts with: the version the client checks, the supervisor template, a row for every
-- setting the client reads, and the fixed choice tables. The site's own data (operators, doors,
-- users, ...) comes from the demo loader or from the site.
SET NAMES utf8mb4;

INSERT INTO `version` (`name`, `version`) VALUES ('database', 'V5.1.3'), ('server', 'V5.1.3');

-- Template 1 is the supervisor template; the client gives it every right whatever its masks say.
INSERT INTO `righttemplates` (`id`, `name`, `eventListCols`, `rights`, `rightsEditor`)
VALUES (1, 'Supervisor', 4294967295, 4293918719, 4293918719);

-- Every setting the client reads, with the value it assumes when the row is missing (or a neutral one
-- where it assumes none). Rows are never added or removed by the client; the settings view lists the
-- visible ones by group. Names holding "LoginName" or "Password" are shown masked.
INSERT INTO `config` (`group`, `name`, `value`, `visible`) VALUES
    ('Általános', 'serverName', 'Korvanta Server', 1),
    ('Általános', 'serverDescription', '', 1),
    ('Általános', 'centerServerLoginName', '', 1),
    ('Általános', 'PERMANENT_CLOSE_OF_ALL_DOORS', '0', 1),
    ('Ajtók', 'printerTapeTypes',
     '10000 (30 mm átmérő);18000 (40 mm átmérő);25000 (44 mm átmérő);30000 (50 mm átmérő);46000 (60 mm átmérő);50000 (62 mm átmérő);', 1),
    ('Levelezés', 'smtpHost', '', 1),
    ('Levelezés', 'smtpPort', '25', 1),
    ('Levelezés', 'smtpLoginName', '', 1),
    ('Levelezés', 'smtpPassword', '', 1),
    ('Levelezés', 'mailFrom', '', 1),
    ('Levelezés', 'mailRecipients', '', 1),
    ('Vendégek', 'timeUnitInMins', '60', 1),
    ('Vendégek', 'leavingDelayInMins', '15', 1),
    ('Vendégek', 'depositRoundTo', '5', 1),
    ('Vendégek', 'depositCurrency', 'HUF', 1),
    ('Vendégek', 'guestDontPopupPayInWindow', '0', 1),
    ('Vendégek', 'guestPreferenceList', '', 1),
    ('Vendégek', 'guestArrivingByEnteringIntoAnyArea', '0', 1),
    ('Vendégek', 'guestSetValidityToBaseTimeOnArriving', '0', 1),
    ('Vendégek', 'disposableGuestCardsOrArmbands', '0', 1),
    ('Vendégek', 'maxArmbandPerTransaction', '50', 1),
    ('Vendégek', 'ticketTitleRow1', '', 1),
    ('Vendégek', 'ticketTitleRow2', '', 1),
    ('Vendégek', 'ticketTitleRow3', '', 1),
    ('Pénztárgép', 'sam4SER420MServerPort', '0', 1),
    ('Pénztárgép', 'sam4SER420MServerPluDescription', '', 1),
    ('Számlázás', 'inCashImportPath', '', 1),
    ('Számlázás', 'inCashProductId', '', 1),
    ('Számlázás', 'inCashProductIdCoupon', '0', 1),
    ('Számlázás', 'valueAddedTaxInPercent', '27', 1),
    ('Bervar kártya', 'bervarCardServiceUrl', '', 1),
    ('Bervar kártya', 'bervarCardServiceNamespace', 'urn:BervarService', 1),
    ('Bervar kártya', 'bervarCardLoginName', '', 1),
    ('Bervar kártya', 'bervarCardPassword', '', 1),
    ('Bervar kártya', 'bervarCardFacility', '', 1),
    ('Bervar kártya', 'bervarCardConsumer', '', 1),
    ('Bervar kártya', 'bervarCardPreferenceInPercent', '0', 1),
    ('Bervar kártya', 'bervarCardPreferencePerDay', '0', 1),
    ('Parkolás', 'oneUnitPrice', '0', 1),
    ('Munkaidő', 'useUserDefiniedEndOfMonth', '0', 1),
    ('Munkaidő', 'attendanceRegisterChiefSignature', '0', 1),
    ('Munkaidő', 'attendanceRegisterCustomNote', '', 1),
    ('Munkaidő', 'attendanceRegisterDisableModifiedBy', '0', 1),
    ('Jelentések', 'disableReportOfWorkersLastAccess', '0', 1),
    ('Export', 'nexOnTimeExportsVATNumberInsteadOfCardCode', '0', 1),
    ('Export', 'nexOnTimeExportColumnTitlePersonId', 'PERSONID', 1),
    ('Export', 'nexOnTimeExportColumnTitleDate', 'DATE', 1),
    ('Export', 'nexOnTimeExportColumnTitleTime', 'TIME', 1),
    ('Export', 'nexOnTimeExportColumnTitleType', 'TYPE', 1),
    ('Fájlmegosztás', 'sambaShareEnabled', '0', 1),
    ('Fájlmegosztás', 'sambaShareName', 'korvanta', 1),
    ('Fájlmegosztás', 'sambaShareLoginName', '', 1),
    ('Fájlmegosztás', 'sambaSharePassword', '', 1);

-- Pay methods: shown as "[id] const"; bit 2 offers a method in this client; 7 is the voucher, which
-- payments name but the pay-mode dialog never offers.
INSERT INTO `paymethods` (`id`, `const`, `modulebitmask`, `currencyIndex`) VALUES
    (1, 'KESZPENZHUF', 7, 0),
    (2, 'BANKKARTYA', 7, 0),
    (3, 'ATUTALAS', 6, 0),
    (4, 'SZEPKARTYA', 6, 0),
    (5, 'KESZPENZEUR', 7, 1),
    (6, 'HITEL', 6, 0),
    (7, 'VOUCHER', 1, 0),
    (8, 'ONLINE', 1, 0);

-- Worktime function codes of the readers' function keys; codes run 1, 2, 3 ... without gaps.
-- A text holding "invalid" is not offered in the worktime day editor.
INSERT INTO `functionlabels` (`functionCode`, `text`) VALUES
    (1, 'Munkába érkezés'),
    (2, 'Munkából távozás'),
    (3, 'Hivatalos út'),
    (4, 'Magánügy'),
    (5, 'Ebéd'),
    (6, 'Dohányzás'),
    (7, 'Orvosi vizsgálat'),
    (8, 'Túlóra kezdete'),
    (9, 'invalid (régi kód)');

-- NTAK program choices.
INSERT INTO `ts_program_types` (`id`, `const`) VALUES
    (1, 'BELEPO'), (2, 'BERLET'), (3, 'RENDEZVENY'), (4, 'IDEGENVEZETES'), (5, 'KOMBINALT');

INSERT INTO `ts_program_categories` (`id`, `const`, `parentCategory`) VALUES
    (1, 'KULTURA', 0), (2, 'SPORT', 0), (3, 'WELLNESS', 0), (4, 'TERMESZET', 0),
    (11, 'MUZEUM', 1), (12, 'KIALLITAS', 1), (13, 'KONCERT', 1),
    (21, 'USZODA', 2), (22, 'SPORTPALYA', 2),
    (31, 'FURDO', 3), (32, 'SZAUNA', 3),
    (41, 'ALLATKERT', 4), (42, 'TANOSVENY', 4);

INSERT INTO `ts_program_frequencies` (`id`, `const`) VALUES
    (1, 'EGYSZERI'), (2, 'NAPI'), (3, 'HETI'), (4, 'HAVI'), (5, 'SZEZONALIS'), (6, 'ALLANDO');

-- NTAK extra attributes of door groups. 5, 6 and 7 have fixed meanings for the guest ticketing:
-- 5 the VAT type (a vattypes const), 6 "KEDVEZMENY" marks a discount item, 7 "IGEN" a printed ticket.
INSERT INTO `doorgroup_extraattribute_types` (`id`, `const`, `list`, `required`) VALUES
    (1, 'JEGYTIPUS', 0, 1),
    (2, 'KORCSOPORT', 1, 0),
    (3, 'CSOPORTOS', 0, 0),
    (4, 'MEGJEGYZES', 1, 0),
    (5, 'AFA', 0, 1),
    (6, 'TETELTIPUS', 0, 0),
    (7, 'NYOMTATOTT_JEGY', 0, 0);

INSERT INTO `doorgroup_extraattribute_valuesets` (`id`, `tableName`) VALUES
    (1, 'ts_ticket_kinds'), (2, 'ts_age_groups'), (3, 'ts_yes_no'), (5, 'vattypes'),
    (6, 'ts_item_markers'), (7, 'ts_yes_no');

INSERT INTO `ts_ticket_kinds` (`id`, `const`) VALUES
    (1, 'TELJES_ARU'), (2, 'KEDVEZMENYES'), (3, 'CSALADI'), (4, 'CSOPORTOS'), (5, 'BERLET'),
    (6, 'INGYENES');

INSERT INTO `ts_age_groups` (`id`, `const`) VALUES
    (1, 'FELNOTT'), (2, 'GYERMEK'), (3, 'DIAK'), (4, 'NYUGDIJAS'), (5, 'CSECSEMO');

INSERT INTO `ts_item_markers` (`id`, `const`) VALUES (1, 'JEGY'), (2, 'KEDVEZMENY'), (3, 'SZOLGALTATAS');

INSERT INTO `ts_yes_no` (`id`, `const`) VALUES (1, 'IGEN'), (2, 'NEM');

INSERT INTO `vattypes` (`id`, `const`, `value`) VALUES
    (1, 'AFA27', 27), (2, 'AFA18', 18), (3, 'AFA5', 5), (4, 'AAM', 0), (5, 'TAM', 0);

-- Countries offered for a foreign guest group (Hungary itself is left out of the list).
INSERT INTO `countrycodes` (`id`, `countryCode`) VALUES
    (1, 'HU'), (2, 'AT'), (3, 'SK'), (4, 'RO'), (5, 'RS'), (6, 'HR'), (7, 'SI'), (8, 'UA'),
    (9, 'DE'), (10, 'PL'), (11, 'CZ'), (12, 'IT'), (13, 'FR'), (14, 'GB'), (15, 'NL'), (16, 'US');

INSERT INTO `korvantadiary` (`groupId`, `lang`, `identifier`, `text`) VALUES
    (8, 'HU-hu', 1, 'Magyarország'), (8, 'HU-hu', 2, 'Ausztria'), (8, 'HU-hu', 3, 'Szlovákia'),
    (8, 'HU-hu', 4, 'Románia'), (8, 'HU-hu', 5, 'Szerbia'), (8, 'HU-hu', 6, 'Horvátország'),
    (8, 'HU-hu', 7, 'Szlovénia'), (8, 'HU-hu', 8, 'Ukrajna'), (8, 'HU-hu', 9, 'Németország'),
    (8, 'HU-hu', 10, 'Lengyelország'), (8, 'HU-hu', 11, 'Csehország'),
    (8, 'HU-hu', 12, 'Olaszország'), (8, 'HU-hu', 13, 'Franciaország'),
    (8, 'HU-hu', 14, 'Egyesült Királyság'), (8, 'HU-hu', 15, 'Hollandia'),
    (8, 'HU-hu', 16, 'Amerikai Egyesült Államok');

-- Postal codes: the Budapest districts and the larger towns.
INSERT INTO `zipcodes` (`zipCode`)
WITH RECURSIVE budapest (`code`) AS (
    SELECT 1011 UNION ALL SELECT `code` + 1 FROM budapest WHERE `code` < 1239)
SELECT `code` FROM budapest WHERE `code` MOD 10 <> 0 AND FLOOR(`code` / 10) MOD 100 BETWEEN 1 AND 23;

INSERT INTO `zipcodes` (`zipCode`) VALUES
    (2000), (2022), (2025), (2030), (2040), (2100), (2120), (2200), (2300), (2400), (2440), (2500),
    (2600), (2700), (2800), (2900), (3000), (3100), (3200), (3300), (3360), (3400), (3525), (3526),
    (3527), (3528), (3529), (3530), (3531), (3532), (3533), (3534), (3600), (3700), (3800), (3900),
    (3910), (3950), (3980), (4024), (4025), (4026), (4027), (4028), (4029), (4030), (4031), (4032),
    (4033), (4034), (4100), (4200), (4220), (4300), (4400), (4401), (4405), (4600), (4700), (4800),
    (5000), (5100), (5200), (5300), (5400), (5500), (5600), (5700), (5800), (5900), (6000), (6100),
    (6200), (6300), (6400), (6500), (6600), (6720), (6721), (6722), (6723), (6724), (6725), (6726),
    (6727), (6728), (6729), (6800), (6900), (7030), (7100), (7200), (7300), (7400), (7500), (7621),
    (7622), (7623), (7624), (7625), (7626), (7627), (7628), (7629), (7630), (7631), (7632), (7633),
    (7634), (7635), (7636), (7700), (7800), (8000), (8100), (8200), (8230), (8360), (8380), (8400),
    (8500), (8600), (8700), (8749), (8800), (8900), (9021), (9022), (9023), (9024), (9025), (9026),
    (9027), (9028), (9029), (9030), (9200), (9300), (9400), (9500), (9600), (9700), (9737), (9800),
    (9900);

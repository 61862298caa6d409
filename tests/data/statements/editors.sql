-- Statements of the record editors, with their format fields filled with sample values of the demo
-- site.

-- user editor: random PIN already in use
SELECT `pinCode` FROM `users` WHERE `pinCode` LIKE '4711' LIMIT 1

-- user editor: pass period of a door group
SELECT `guestBaseUnits`, (SELECT `value` from `config` WHERE `name`='timeUnitInMins' LIMIT 1) FROM `doorgroups` WHERE `id`='6' LIMIT 1

-- user editor: pass price
SELECT `monthlyPrice`, (SELECT `value` from `config` WHERE `name`='depositCurrency' LIMIT 1) FROM `doorgroups` WHERE `id`='6' LIMIT 1

-- user editor: pass validity
UPDATE `users` SET `validFrom`='2024-05-15 00:00:00', `validTo`='2024-06-14 23:59:59' WHERE `id`='12'

-- user info panel: the event's picture
SELECT TRIM(`eventImagePath`) FROM `eventlist` WHERE `id`='1' LIMIT 1

-- right templates: list
SELECT `id`, `name` FROM `righttemplates` WHERE `id`>1 ORDER BY `id`

-- right templates: masks of one template
SELECT `eventListCols`, `rights`, `rightsEditor` FROM `righttemplates` WHERE `id`=3 LIMIT 1

-- right templates: save
UPDATE `righttemplates` SET `name`='Portaszolgálat', `eventListCols`=4294967295, `rights`=2147487811, `rightsEditor`=2147483713 WHERE `id`=3 

-- right templates: new template
INSERT INTO `righttemplates` (`name`, `eventlistCols`, `rights`, `rightsEditor`) VALUES ('', 0xffffffff, 0, 0)

-- right templates: id of the new template
SELECT MAX(`id`) FROM `righttemplates`

-- right templates: template still in use
SELECT `rightTemplateId` FROM `installers` WHERE `rightTemplateId`=3 LIMIT 1

-- right templates: delete
DELETE FROM `righttemplates` WHERE `id`=7

-- department editor: user choices of a firm operator
SELECT `id`, `name` FROM `users` WHERE `firm`='2' AND `name`!='' ORDER BY `name` ASC

-- department editor: user choices
SELECT `id`, `name` FROM `users` WHERE `name`!='' ORDER BY `name` ASC

-- department editor: validators of a department
SELECT v.userId, IFNULL(u.name, '<n/a>'), v.validatorLevel FROM `validators` v LEFT JOIN `users` u ON (u.id = v.userId) WHERE v.departmentId='2'ORDER BY u.name ASC

-- department editor: validators rewritten
DELETE FROM `validators` WHERE `departmentId`='2'

-- department editor: one validator
INSERT INTO `validators` (`departmentId`, `userId`, `validatorLevel`) VALUES ('2', '3', '2')

-- door group editor: time zone choices
SELECT `id`, `name` FROM `timezones` ORDER BY id ASC

-- door group editor: function code choices
SELECT `functionCode`, `text` FROM `functionlabels` ORDER BY `functionCode` ASC

-- door group editor: doors that are no relay panels
SELECT `id`, `name` FROM `doors` WHERE `type`!='14' ORDER BY (id & 0xfffffeff) ASC, id ASC

-- door group editor: relay panels
SELECT `id`, `name` FROM `doors` WHERE `type`='14' ORDER BY (id & 0xfffffeff) ASC, id ASC

-- door group editor: rules of the group
SELECT `doorId`, `timezoneId`, `accessMaskOr`, `accessMaskAnd`, `baseFunctionCode`, `relayBoardDoorId`, `relayBoardChannelMask`, `alcoholTestPercent`, `packageTestPercent`, `cardcodeLogicalAndTimeoutInSecs` FROM `doorgrouprules` WHERE `groupId`='2'

-- door group editor: other door groups
SELECT `id`, `name` FROM `doorgroups` WHERE `id`!='2' ORDER BY id ASC

-- door group editor: subgroups
SELECT `subGroupId` FROM `doorgroupsubgroups` WHERE `groupId`='4' ORDER BY `subGroupOrder` ASC

-- door group editor: rules rewritten
DELETE FROM `doorgrouprules` WHERE `groupId` LIKE '2'

-- door group editor: one rule
INSERT INTO `doorgrouprules` (`groupId`, `doorId`, `timezoneId`, `accessMaskOr`, `accessMaskAnd`, `baseFunctionCode`, `relayBoardDoorId`, `relayBoardChannelMask`, `alcoholTestPercent`, `packageTestPercent`, `cardcodeLogicalAndTimeoutInSecs`) VALUES ('2', '1045', '1', '3', '0', '257', '520', '5', '0', '10', '0')

-- door group editor: subgroups rewritten
DELETE FROM `doorgroupsubgroups` WHERE `groupId` LIKE '4'

-- door group editor: one subgroup
INSERT INTO `doorgroupsubgroups` (`groupId`, `subGroupId`, `subGroupOrder`) VALUES ('4', '3', '2')

-- door group editor: users of the group uploaded again
UPDATE `users` SET `autoUploadRequest`=1 WHERE `doorGroupId`='2'

-- door group guest settings: discount steps
SELECT `preferenceAfterMinutes`, `preferenceInPercent` FROM `doorgroupguestrules` WHERE `groupId`='12' ORDER BY `preferenceAfterMinutes` ASC

-- door group guest settings: default program and ticket text
SELECT `defaultProgramId`, `customTicketInfo` FROM `doorgroups` WHERE `id`=10 LIMIT 1

-- door group guest settings: program choices
SELECT `id`, `name`, `active` FROM `ts_programs` ORDER BY `active` DESC, `name` ASC

-- door group guest settings: extra attributes of the group
SELECT a.attributeId, at.const, IFNULL(a.value, ''), at.required FROM `doorgroup_extraattributes` a LEFT JOIN `doorgroup_extraattribute_types` at ON (at.id=a.attributeId) WHERE a.doorGroupId=10 ORDER BY a.attributeId ASC

-- door group guest settings: attribute types
SELECT `id`, `const`, `list`, `required` FROM `doorgroup_extraattribute_types` ORDER BY `id` ASC

-- door group guest settings: value-set table of an attribute
SELECT `tableName` FROM `doorgroup_extraattribute_valuesets` WHERE `id`=5 LIMIT 1

-- door group guest settings: allowed values of an attribute
SELECT `const` FROM `vattypes` ORDER BY `id` ASC

-- door group guest settings: discount steps rewritten
DELETE FROM `doorgroupguestrules` WHERE `groupId` LIKE '12'

-- door group guest settings: one discount step
INSERT INTO `doorgroupguestrules` (`groupId`, `preferenceAfterMinutes`, `preferenceInPercent`) VALUES ('12', '240', '10')

-- door group guest settings: default program and ticket text saved
UPDATE `doorgroups` SET `defaultProgramId`=1, `customTicketInfo`='A jegy a vásárlás napján érvényes.\r\nKérjük, őrizze meg!' WHERE `id`=10

-- door group guest settings: attributes rewritten
DELETE FROM `doorgroup_extraattributes` WHERE `doorGroupId` LIKE '10'

-- door group guest settings: one attribute
INSERT INTO `doorgroup_extraattributes` (`doorGroupId`, `attributeId`, `value`) VALUES ('10', '5', 'AFA5')

-- door group guest settings: a required attribute left empty
INSERT INTO `doorgroup_extraattributes` (`doorGroupId`, `attributeId`, `value`) VALUES ('10', '1', NULL)

-- door group selector: groups by name
select id, name from doorgroups order by name asc

-- tourism programs: type choices
SELECT `id`, `const` from `ts_program_types` order by `id` asc

-- tourism programs: category choices
select pc.id, concat(ppc.const,' / ',pc.const) from ts_program_categories pc left join ts_program_categories ppc on (ppc.id=pc.parentCategory) where pc.parentCategory order by pc.id asc

-- tourism programs: frequency choices
SELECT `id`, `const` from `ts_program_frequencies` order by `id` asc

-- tourism programs: fill
SELECT p.id, p.name, p.type, IFNULL(pt.const,'nincs megadva'),p.category, IFNULL(pc.const,'nincs megadva'), p.frequency, IFNULL(pf.const,'nincs megadva'), p.start, p.end, p.location, p.locationPostalCode, p.subProgramIdList, p.lastModified, p.active FROM `ts_programs` p LEFT JOIN `ts_program_types` pt ON (pt.id=p.type) LEFT JOIN `ts_program_categories` pc ON (pc.id=p.category) LEFT JOIN `ts_program_frequencies` pf ON (pf.id=p.frequency) ORDER BY p.id ASC

-- tourism programs: door groups still using a program
SELECT * FROM `doorgroups` WHERE `defaultProgramId`='4' LIMIT 1

-- tourism programs: delete
DELETE FROM `ts_programs` WHERE `id`='4'

-- tourism programs: insert
INSERT INTO `ts_programs` (`name`, `type`, `category`, `frequency`, `start`, `end`, `location`, `locationPostalCode`, `subProgramIdList`, `lastModified`, `active`) VALUES ('Éjszakai fürdőzés', 1, 31, 3, '2024-06-01 20:00:00', '', 'Fürdő, Strand u. 1.', '8380', '1,2', NOW(), 1)

-- tourism programs: update
UPDATE `ts_programs` SET `name`='Strandfürdő napijegy', `type`=1, `category`=31, `frequency`=2, `start`='2024-05-01 08:00:00', `end`='2024-09-30 20:00:00', `location`='Fürdő, Strand u. 1.', `locationPostalCode`='8380', `subProgramIdList`='', `lastModified`=NOW(), `active`=1 WHERE `id`='1'

-- firm parking lots: quota over all areas
SELECT 0, 'Összes terület', IFNULL((SELECT normalLots FROM `firmparkinglots` WHERE firmId=2 AND areaId=0 LIMIT 1), ''), IFNULL((SELECT priorityLots FROM `firmparkinglots` WHERE firmId=2 AND areaId=0 LIMIT 1), '')

-- firm parking lots: quota per area
SELECT a.id, a.name, IFNULL(f.id, 0) AS fid, IFNULL(f.name, 'nincs megadva'), IFNULL(fpl.normalLots, ''), IFNULL(fpl.priorityLots, '') FROM `areas` a LEFT JOIN `firms` f ON a.firmId = f.id LEFT JOIN `firmparkinglots` fpl ON ((fpl.firmId = 2) AND (fpl.areaId = a.id)) ORDER BY a.id ASC

-- firm parking lots: info panel settings
SELECT showOnInfoPanel, logosize, logo, map FROM ip_r_firmimages WHERE firmId=2

-- firm parking lots: info panel row made
INSERT INTO ip_r_firmimages (firmId) VALUES (6)

-- firm parking lots: quotas rewritten
DELETE FROM `firmparkinglots` WHERE `firmId`=2

-- firm parking lots: one quota
INSERT INTO `firmparkinglots` (`firmId`, `areaId`, `normalLots`, `priorityLots`) VALUES (2, 6, 20, 2)

-- firm parking lots: info panel settings saved
UPDATE ip_r_firmimages SET showOnInfoPanel=1, logosize=2 WHERE firmId=2

-- firm parking lots: logo uploaded
UPDATE ip_r_firmimages SET logo='logo_0000000002.jpg', newLogo=NOW() WHERE firmId=2

-- firm parking lots: map uploaded
UPDATE ip_r_firmimages SET map='map_0000000002.png', newMap=NOW() WHERE firmId=2

-- bus services: choices
SELECT `id`, `name` FROM `busservices` ORDER BY `name` ASC

-- bus services: fill
SELECT `id`, `name`, `capacity`, `note`, `cardCode` FROM `busservices` ORDER BY `id`

-- bus services: delete
delete from `busservices` where `id`='3'

-- bus services: update
update `busservices` set `name`='Járat 2 - Érd', `capacity`='50', `note`='Reggel 6:10', `cardCode`='65538' where `id`='2'

-- bus services: insert
insert into `busservices` (`name`, `capacity`, `note`, `cardCode`) values ('Járat 4 - Szentendre', '', '', '')

-- week browsing: time zone rule in force on a day
SELECT `validFrom`, `startMins1`, `endMins1`, `ticketTariffId1`, `startMins2`, `endMins2`, `ticketTariffId2`, `startMins3`, `endMins3`, `ticketTariffId3`, `startMins4`, `endMins4`, `ticketTariffId4`, `startMins5`, `endMins5`, `ticketTariffId5`, `startMins6`, `endMins6`, `ticketTariffId6`, `startMins7`, `endMins7`, `ticketTariffId7`, `startMins8`, `endMins8`, `ticketTariffId8`, `startMins9`, `endMins9`, `ticketTariffId9`, `startMins10`, `endMins10`, `ticketTariffId10` FROM `timezonerules` WHERE `groupId` LIKE '1' AND `validFrom` <= '2024-05-15' ORDER BY `validFrom` DESC LIMIT 1

-- time zone editor: default tariff price
SELECT `value` FROM `config` WHERE `name`='oneUnitPrice' LIMIT 1

-- time zone editor: tariff choices
SELECT `id`, `name`, `oneUnitPrice` FROM `tickettariffs` ORDER BY `id` ASC

-- week browsing: the shown week's time zone rules deleted
DELETE FROM `timezonerules` WHERE `groupId` LIKE '1' AND `validFrom` >= '2024-05-13' AND `validFrom` <= '2024-05-19'

-- time zone editor: one day's rule, values in the table's column order
INSERT INTO `timezonerules` VALUES ('1', '2019-05-13', '360', '720', '1', '720', '1200', '2', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0')

-- time zone editor: one day's rule with its columns named
INSERT INTO `timezonerules` (`groupId`, `validFrom`, `startMins1`, `endMins1`, `ticketTariffId1`, `startMins2`, `endMins2`, `ticketTariffId2`, `startMins3`, `endMins3`, `ticketTariffId3`, `startMins4`, `endMins4`, `ticketTariffId4`, `startMins5`, `endMins5`, `ticketTariffId5`, `startMins6`, `endMins6`, `ticketTariffId6`, `startMins7`, `endMins7`, `ticketTariffId7`, `startMins8`, `endMins8`, `ticketTariffId8`, `startMins9`, `endMins9`, `ticketTariffId9`, `startMins10`, `endMins10`, `ticketTariffId10`) VALUES ('1', '2019-05-14', '360', '720', '1', '720', '1200', '2', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0')

-- week browsing: work group rule in force on a day
SELECT `validFrom`, `marginStartMins`, `baseStartMins1`, `baseEndMins1`, `baseStartMins2`, `baseEndMins2`, `marginEndMins`, `dutyStartMins`, `dutyEndMins`, `lunchMins`, `lunchStartMins`, `lunchEndMins`, `dutyOnShiftMins`, `dutyOffShiftMins`, `conditionalLunch`, `overtimeMins`, `nexonCode`, `nexonCodeOT` FROM `workgrouprules` WHERE `groupId` LIKE '1' AND `validFrom` <= '2024-05-15' ORDER BY `validFrom` DESC LIMIT 1

-- week browsing: the shown week's work group rules deleted
DELETE FROM `workgrouprules` WHERE `groupId` LIKE '1' AND `validFrom` >= '2024-05-13' AND `validFrom` <= '2024-05-19'

-- work group editor: the week's rules in one statement
INSERT INTO `workgrouprules` (`groupId`, `validFrom`, `marginStartMins`, `baseStartMins1`, `baseEndMins1`, `baseStartMins2`, `baseEndMins2`, `marginEndMins`, `dutyStartMins`, `dutyEndMins`, `lunchMins`, `lunchStartMins`, `lunchEndMins`, `dutyOnShiftMins`, `dutyOffShiftMins`, `conditionalLunch`, `overtimeMins`, `nexonCode`, `nexonCodeOT`) VALUES ('1', '2019-05-13', '360', '540', '720', '780', '900', '1200', '480', '990', '30', '690', '810', '0', '0', '1', '0', 'MN', 'TO'), ('1', '2019-05-18', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '', '')

-- work group editor: rest of the year deleted before the generator fills it
DELETE FROM `workgrouprules` WHERE `groupId` LIKE '1' AND `validFrom` >= '2024-05-13'

-- paid holidays: holiday flag of a day
SELECT `date` FROM `payedholidays` WHERE `date` LIKE '2024-05-01' LIMIT 1

-- paid holidays: make-up day flag of a day
SELECT `date` FROM `payedholidays` WHERE `extraWorkDate` LIKE '2024-08-03' LIMIT 1

-- paid holidays: the holiday a make-up day belongs to
SELECT `date`, `note` FROM `payedholidays` WHERE `extraWorkDate`='2024-08-03' LIMIT 1

-- paid holidays: a holiday's name and make-up day
SELECT `note`, `extraWorkDate` FROM `payedholidays` WHERE `date`='2024-08-19' LIMIT 1

-- paid holidays: delete
DELETE FROM `payedholidays` WHERE `date`='2024-08-19'

-- paid holidays: insert without a make-up day
INSERT INTO `payedholidays` (`date`, `extraWorkDate`, `note`) VALUES ('2019-08-19', '', 'Pihenőnap')

-- worktime day editor: the user's events around the day
SELECT e.id, e.time, e.doorId, IFNULL(d.name, '<n/a>'), e.event, IFNULL(el.text, '<n/a>'), e.functionCode, IFNULL(fl.text, '<n/a>'), e.note, e.disabled FROM `eventlist` e LEFT JOIN `doors` d ON e.doorId = d.id LEFT JOIN `eventlabels_lang_hun` el USING (`event`) LEFT JOIN `functionlabels` fl USING (`functionCode`) WHERE e.userId='12' AND e.time >= '2024-05-14 00:00:00' AND e.time <= '2024-05-16 23:59:59' AND e.functionCode > 0 ORDER BY e.time ASC, e.id ASC

-- worktime day editor: door choices
SELECT `id`, `name` FROM `doors` ORDER BY ((`id` >> 9) & 0x3ff), (`id` & 0xff), ((`id` >> 8) & 0x01) | ((`id` >> 18) & 0x0e) ASC

-- worktime day editor: function choices
SELECT `functionCode`, `text` FROM `functionlabels` WHERE `functionCode`>0 AND `text` NOT LIKE '%invalid%' ORDER BY `functionCode` ASC

-- worktime day editor: the user's department must validate
SELECT d.mustValidate FROM `users` u LEFT JOIN `departments` d ON d.id = u.department WHERE u.id='12' LIMIT 1

-- worktime day editor: the day's approval
SELECT `modifiedBy`, `validatedBy` FROM `worktimelist` WHERE `userId`='12' AND `date`='2024-05-15' LIMIT 1

-- worktime day editor: manual event
INSERT INTO `eventlist` (`time`, `doorId`, `event`, `userId`, `functionCode`, `note`) VALUES ('2024-5-15 07:55:00', '513', '84', '12', '1', '[munkaugy] Kovács Anna')

-- worktime day editor: manual event deleted
DELETE FROM `eventlist` WHERE `id`='1' AND `event`=84

-- worktime day editor: event excluded from or returned to the worktime
UPDATE `eventlist` SET `disabled`=`disabled` ^ 1 WHERE `id`='1'

-- worktime day editor: day marked as changed by hand
UPDATE `worktimelist` SET `modifiedBy`='3', `validatedBy`='4294967295' WHERE `userId`='12' AND `date`='2024-05-15'

-- worktime day editor: day approved
UPDATE `worktimelist` SET `validatedBy`='3' WHERE `userId`='12' AND `date`='2024-05-15'

-- month ends editor: month ends of a year
SELECT `id`, `date` FROM `worktimemonthends` WHERE YEAR(`date`)='2024' ORDER BY `date` ASC

-- month ends editor: delete
DELETE FROM `worktimemonthends` WHERE `id`='1'

-- month ends editor: insert (a mistyped date is stored as the zero date)
INSERT INTO `worktimemonthends` (`date`) VALUES ('2024-13-45')

-- month ends editor: update
UPDATE `worktimemonthends` SET `date`='2024-05-24' WHERE `id`='5'

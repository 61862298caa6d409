-- Statements of the reports and exports, with their format fields filled with sample values of the
-- demo site and the restrictions (firm, validator, filter rules) spliced in where a report takes them.

-- attendance summary: workers of the period
SELECT w.userId, IFNULL(u.name, ''), IFNULL(u.costCenter, '') FROM `worktimelist` w LEFT JOIN `users` u ON w.userId = u.id LEFT JOIN `workgroups` wg ON w.workGroupId = wg.id LEFT JOIN `firms` f ON u.firm = f.id LEFT JOIN `departments` dm ON u.department = dm.id WHERE u.firm='2' AND w.date >= '2024-05-01' AND w.date <= '2024-05-31' AND ((w.date >= u.validFrom AND w.date <= u.validTo) OR u.accessMode=2) AND (SRVCheckValidatorLevelByUser(3, w.userId) > 0)  AND (u.name LIKE '%Kovács%' OR (u.id IN (12))) 
GROUP BY w.userId ORDER BY w.userId ASC

-- attendance summary: a worker's days
SELECT DISTINCT w.date, if(dayofweek(w.date) in (1, 7), 1, 0), w.dutyOnMins, w.dutyOffMins, w.balanceMins, w.unjustifiedMins, w.absenceMins, w.compensationMins, w.worktimeMins, w.lunchtimeMins, w.smokingMins, w.absenceCode FROM `worktimelist` w WHERE w.userId = '12' AND w.date >= '2024-05-01' AND w.date <= '2024-05-31' ORDER BY w.date ASC

-- attendance summary: a worker's totals
SELECT DISTINCT sum(w.balanceMins), sum(w.unjustifiedMins), sum(w.absenceMins), sum(w.compensationMins), sum(w.worktimeMins), sum(w.lunchtimeMins), sum(w.smokingMins) FROM `worktimelist` w WHERE w.userId = '12' AND w.date >= '2024-05-01' AND w.date <= '2024-05-31' ORDER BY w.date ASC

-- compact summary: days of the period
SELECT DISTINCT `date` FROM `worktimelist` WHERE `date` >= '2024-05-01' AND `date` <= '2024-05-31' ORDER BY `date` ASC

-- compact summary: workers of the period
SELECT w.userId, IFNULL(u.name, ''), IFNULL(u.identifier, '') FROM `worktimelist` w LEFT JOIN `users` u ON w.userId = u.id LEFT JOIN `workgroups` wg ON w.workGroupId = wg.id LEFT JOIN `firms` f ON u.firm = f.id LEFT JOIN `departments` dm ON u.department = dm.id WHERE u.firm='2' AND w.date >= '2024-05-01' AND w.date <= '2024-05-31' AND ((w.date >= u.validFrom AND w.date <= u.validTo) OR u.accessMode=2) AND (SRVCheckValidatorLevelByUser(3, w.userId) > 0)  AND (u.name LIKE '%Kovács%' OR (u.id IN (12))) 
GROUP BY w.userId ORDER BY u.name, w.userId ASC

-- compact summary: a worker's days
SELECT `date`, `worktimeMins`, `absenceCode` FROM `worktimelist` WHERE `userId`='12' AND `date` >= '2024-05-01' AND `date` <= '2024-05-31' ORDER BY `date` ASC

-- attendance registers: modified-by column switch
select value from config where name='attendanceRegisterDisableModifiedBy'

-- attendance registers: chief's signature switch
select value from config where name='attendanceRegisterChiefSignature'

-- attendance registers: custom note
select value from config where name='attendanceRegisterCustomNote'

-- attendance registers: workers of the period
SELECT IFNULL((SELECT `value` FROM `config` WHERE `name`='serverName' LIMIT 1), ''), w.userId, IFNULL(u.name, ''), IFNULL(u.identifier, ''), IFNULL(dm.name, ''), IFNULL(u.costCenter, ''), IFNULL(wg.name, '') FROM `worktimelist` w LEFT JOIN `users` u ON w.userId = u.id LEFT JOIN `workgroups` wg ON w.workGroupId = wg.id LEFT JOIN `firms` f ON u.firm = f.id LEFT JOIN `departments` dm ON u.department = dm.id WHERE u.firm='2' AND w.date >= '2024-05-01' AND w.date <= '2024-05-31' AND ((w.date >= u.validFrom AND w.date <= u.validTo) OR u.accessMode=2) AND (SRVCheckValidatorLevelByUser(3, w.userId) > 0)  AND (u.name LIKE '%Kovács%' OR (u.id IN (12))) 
GROUP BY w.userId ORDER BY w.userId ASC

-- attendance registers: a worker's days
SELECT DISTINCT w.date, dayofweek(w.date), w.dutyOnMins, w.dutyOffMins, w.absenceMins, (w.worktimeMins - w.balanceMins), w.worktimeMins, w.balanceMins, w.absenceCode, w.modifiedBy, IFNULL(mbu.name, '') FROM `worktimelist` w LEFT JOIN `users` mbu ON w.modifiedBy = mbu.id WHERE w.userId = '12' AND w.date >= '2024-05-01' AND w.date <= '2024-05-31' ORDER BY w.date ASC

-- attendance registers: a worker's totals
SELECT DISTINCT sum(w.absenceMins), (sum(w.worktimeMins) - sum(w.balanceMins)), sum(w.worktimeMins), sum(w.balanceMins) FROM `worktimelist` w WHERE w.userId = '12' AND w.date >= '2024-05-01' AND w.date <= '2024-05-31' ORDER BY w.date ASC

-- area report: areas
SELECT id, name FROM `areas` ORDER BY `id` ASC

-- area report: active users
SELECT id, name, costCenter FROM `users` WHERE firm = '2' AND accessMode>0 ORDER BY name ASC

-- area report: a user's passages
SELECT DATE(e.time), if(dayofweek(e.time) in (1, 7), 1, 0), TIME_TO_SEC(TIME(e.time)), d.areaFrom, d.areaTo FROM `eventlist` e LEFT JOIN `doors` d on (d.id = e.doorId) WHERE e.userId = '12' AND e.time >= '2024-05-01 00:00:00' AND e.time <= '2024-05-31 23:59:59' AND e.event in ('4', '5', '13', '57', '84') ORDER BY e.time ASC

-- web reports: login token
SELECT SRVHashLoginId('admin')

-- users-inside list: active users count
SELECT COUNT(*) FROM `users` u WHERE (u.accessMode>0 AND (u.accessMode=2 OR u.validTo>=NOW())) AND (SRVCheckValidatorLevelByUser(3, u.id) > 0) 

-- workers' last access: switch
SELECT `value` FROM `config` WHERE `name`='disableReportOfWorkersLastAccess'

-- parking tickets in free time
SELECT `time`, `note` FROM `eventlist` WHERE `time`>='2024-05-01 00:00:00' AND `time`<='2024-05-31 23:59:59' AND `event`='43' AND `note` LIKE '%ingyenes%' ORDER BY `time` ASC

-- parking tickets over free time
SELECT `time`, `note` FROM `eventlist` WHERE `time`>='2024-05-01 00:00:00' AND `time`<='2024-05-31 23:59:59' AND `event`='25' AND `note` LIKE '%Jegy száma%' AND `note` LIKE '%ideje%' AND `note` NOT LIKE '%ingyenes%' ORDER BY `time` ASC

-- parking tickets: the latest paying event of a ticket
SELECT `time`, `note` FROM `eventlist` WHERE `time`<='2024-05-15 10:20:00' AND `event`='23' AND `note` LIKE '%100200300%' ORDER BY `time` DESC LIMIT 1

-- external servers: server accounts
SELECT i.name, CONCAT(i.name, IF(TRIM(IFNULL(i.note, '')) = '', '', CONCAT(' - ', TRIM(i.note)))) FROM `installers` i ORDER BY `name` ASC

-- external servers: the latest start or stop
SELECT `time` FROM `eventlist` WHERE `server`='parkolo-srv' AND `event` IN ('47', '48') ORDER BY `time` DESC LIMIT 1

-- external servers: starts and stops in the period
SELECT COUNT(*) FROM `eventlist` WHERE `server`='parkolo-srv' AND `time`>='2024-05-01 00:00:00' AND `time`<='2024-05-31 23:59:59' AND (`event`='47' OR `event`='48')

-- guest report: newest door group
SELECT max(`id`) FROM `doorgroups`

-- guest report: guests of the period
SELECT g.id, u.cardCode, g.doorGroup, g.arrived, g.leaved, dg.name, g.note FROM `guests` g LEFT JOIN `users` u ON u.id=g.userId LEFT JOIN `doorgroups` dg ON dg.id=g.doorGroup WHERE g.time>='2024-05-01 00:00:00' AND g.time<='2024-05-31 23:59:59' AND g.doorGroup>0 ORDER BY g.time

-- guest report: payment notes of the period
SELECT `note`, `time` FROM `eventlist` WHERE `time`>='2024-05-01 00:00:00' AND `time`<='2024-05-31 23:59:59' AND `event`=67

-- guest report: count of an event in the period
SELECT COUNT(*) FROM `eventlist` WHERE `time`>='2024-05-01 00:00:00' AND `time`<='2024-05-31 23:59:59' AND `event`=65

-- guest report: mail settings
SELECT `name`, `value` FROM `config` WHERE `name`='smtpHost' OR `name`='smtpPort' OR `name`='smtpLoginName' OR `name`='smtpPassword' OR `name`='mailFrom' OR `name`='mailRecipients'

-- closing open guests: guests out of every area
UPDATE `users` SET `enteredToArea`=0, `stayInArea`=0 WHERE `guest`>0

-- closing open guests: cards of the guests arrived in the period
SELECT u.cardCode FROM `guests` g LEFT JOIN `users` u ON u.id=g.userId WHERE g.arrived>='2024-05-15 00:00:00' AND g.arrived<='2024-05-15 23:59:59'

-- closing open guests: disposable cards
SELECT `value` FROM `config` WHERE `name`='disposableGuestCardsOrArmbands'

-- closing open guests: a card out of every area (disposable ones disabled)
UPDATE `users` SET `accessMode`=0, `enteredToArea`=0, `stayInArea`=0 WHERE `cardCode`='3000000021'

-- guest statistics: door groups
SELECT `id`, `name` FROM `doorgroups` ORDER BY `id` ASC

-- guest statistics: guests of an hour
SELECT COUNT(*) FROM `guests` WHERE DATE(`time`)='2024-05-15' AND `doorGroup`=10 AND TIME(`time`)>='08:00:00' AND TIME(`time`)<='08:59:59'

-- guest statistics: first guest of a day
SELECT TIME(`time`) FROM `guests` WHERE DATE(`time`)='2024-05-15' AND `doorGroup`=10 ORDER BY `time` ASC LIMIT 1

-- event export: settings
SELECT (SELECT `value` FROM `config` WHERE `name`='nexOnTimeExportsVATNumberInsteadOfCardCode' LIMIT 1), (SELECT `value` FROM `config` WHERE `name`='nexOnTimeExportColumnTitlePersonId' LIMIT 1), (SELECT `value` FROM `config` WHERE `name`='nexOnTimeExportColumnTitleDate' LIMIT 1), (SELECT `value` FROM `config` WHERE `name`='nexOnTimeExportColumnTitleTime' LIMIT 1), (SELECT `value` FROM `config` WHERE `name`='nexOnTimeExportColumnTitleType' LIMIT 1)

-- event export: events of the period
select u.cardCode, replace(date(e.time),'-','.'), time(e.time), e.functionCode from `eventlist` e left join `users` u on u.id=e.userId where e.time>='2024-05-01 00:00:00' and e.time<='2024-05-31 23:59:59' and e.functionCode>0 and e.event in (4, 5, 57, 13, 79, 84) and u.cardCode order by e.time asc

-- vehicle statistics: parking entrances
SELECT id, name FROM doors WHERE type=17

-- vehicle statistics: daily passages
SELECT DATE(time) as d, COUNT(*), DAYOFWEEK(time + INTERVAL 1 DAY), DAYOFMONTH(time + INTERVAL 1 DAY), DAYOFWEEK(time) FROM `eventlist` WHERE `time`>='2024-05-01 00:00:00' AND `time`<='2024-05-31 23:59:59' AND `event`=24 AND `doorId`>=130561 AND `doorId`<=130592 GROUP BY d ORDER BY `time` ASC

-- report frame: guest columns of the event view's filter in a report statement
SELECT w.userId, IFNULL(u.name, ''), IFNULL(u.costCenter, '') FROM `worktimelist` w LEFT JOIN `users` u ON w.userId = u.id LEFT JOIN `workgroups` wg ON w.workGroupId = wg.id LEFT JOIN `firms` f ON u.firm = f.id LEFT JOIN `departments` dm ON u.department = dm.id WHERE w.date >= '2024-05-01' AND w.date <= '2024-05-31' AND ((w.date >= u.validFrom AND w.date <= u.validTo) OR u.accessMode=2) AND (w.userId AND (wg.name LIKE '%nappal%' OR u.workGroupId IN (1))) 
 AND (w.absenceCode IN (4)) 
GROUP BY w.userId ORDER BY w.userId ASC

-- users-inside list: users inside with their latest guest row (composed from the description)
SELECT u.id, u.name, u.stayInArea, IFNULL(a.name, 'kívül'), u.department, IFNULL(d.name, 'nincs megadva'), u.firm, IFNULL(f.name, 'nincs megadva'), u.guest, (SELECT g.name FROM `guests` g WHERE g.userId=u.id ORDER BY g.time DESC LIMIT 1), (SELECT g.note FROM `guests` g WHERE g.userId=u.id ORDER BY g.time DESC LIMIT 1), u.note FROM `users` u LEFT JOIN `areas` a ON u.stayInArea = a.id LEFT JOIN `departments` d ON u.department = d.id LEFT JOIN `firms` f ON u.firm = f.id WHERE u.stayInArea!='0' AND u.stayInArea='3' AND (SRVCheckValidatorLevelByUser(3, u.id) > 0) ORDER BY f.name ASC, d.name, u.name ASC

-- fire alarm list: users inside, fire service areas only (composed from the description)
SELECT u.id, u.name, u.stayInArea, IFNULL(a.name, 'kívül'), u.department, IFNULL(d.name, 'nincs megadva'), u.firm, IFNULL(f.name, 'nincs megadva'), u.guest, (SELECT g.name FROM `guests` g WHERE g.userId=u.id ORDER BY g.time DESC LIMIT 1), (SELECT g.note FROM `guests` g WHERE g.userId=u.id ORDER BY g.time DESC LIMIT 1), u.note FROM `users` u LEFT JOIN `areas` a ON u.stayInArea = a.id LEFT JOIN `departments` d ON u.department = d.id LEFT JOIN `firms` f ON u.firm = f.id WHERE u.stayInArea!='0' AND a.excludeFromFireService='0' ORDER BY f.name ASC, d.name, u.name ASC

-- workers' last access: workers with their latest event (composed from the description)
SELECT u.id, u.name, IFNULL((SELECT e.time FROM `eventlist` e WHERE e.userId=u.id ORDER BY e.time DESC LIMIT 1), ''), DATE(NOW()), u.department, IFNULL(d.name, '<n/a>'), u.firm, IFNULL(f.name, '<n/a>') FROM `users` u LEFT JOIN `departments` d ON u.department = d.id LEFT JOIN `firms` f ON u.firm = f.id WHERE u.workGroupId!='0' AND u.accessMode!='0' AND (SRVCheckValidatorLevelByUser(3, u.id) > 0) ORDER BY f.name ASC, u.name ASC

-- web reports: login token stored for the report pages
UPDATE `installers` SET `loginId`='0123456789abcdef0123456789abcdef' WHERE `name`='admin'

-- vehicle statistics: daily passages with the event view's filter (composed from the description)
SELECT DATE(e.time) as d, COUNT(*), DAYOFWEEK(e.time + INTERVAL 1 DAY), DAYOFMONTH(e.time + INTERVAL 1 DAY), DAYOFWEEK(e.time) FROM `eventlist` e LEFT JOIN `doors` d ON e.doorId = d.id LEFT JOIN `users` u ON e.userId = u.id LEFT JOIN `firms` f ON u.firm = f.id LEFT JOIN `doorgroups` dg ON u.doorGroupId = dg.id LEFT JOIN `departments` dm ON u.department = dm.id LEFT JOIN `workgroups` wg ON u.workGroupId = wg.id LEFT JOIN `eventlabels_lang_hun` el USING (`event`) LEFT JOIN `functionlabels` fl USING (`functionCode`) LEFT JOIN `guests` g ON g.id = e.guestId LEFT JOIN `doorgroups` gdg ON g.doorGroup = gdg.id LEFT JOIN `installers` i ON e.server = i.name WHERE e.time>='2024-05-01 00:00:00' AND e.time<='2024-05-31 23:59:59' AND e.event=24 AND e.doorId>=1025 AND e.doorId<=1025 AND (e.userId AND (f.name LIKE '%Kft%' OR u.firm IN (1, 2))) 
 AND ((e.server LIKE '%srv%') || (i.note LIKE '%srv%')) 
 AND (el.text LIKE '%kártya%' OR e.event IN (24)) 
GROUP BY DATE(e.time) ORDER BY e.time ASC

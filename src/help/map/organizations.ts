// The organizations area's features in reading order, what each needs, and the controls they describe.
import type { HelpFeatureMap } from '../catalogue';

const map: HelpFeatureMap = {
  features: [
    {
      id: 'organizations.create',
      requires: ['signed-in'],
      refs: [{ file: 'src/components/Dashboard/organizations/OrganizationsView.tsx', text: '+ Nuova organizzazione' }, { file: 'src/components/Dashboard/organizations/OrganizationsView.tsx', text: 'Organizzazioni' }],
    },
    {
      id: 'organizations.members',
      requires: ['signed-in', 'organization', 'owner-or-admin'],
      refs: [{ file: 'src/components/Dashboard/organizations/OrganizationMembersSection.tsx', text: 'Membri' }, { file: 'src/components/Dashboard/organizations/OrganizationMembersSection.tsx', text: 'Aggiungi' }, { file: 'src/components/Dashboard/organizations/OrganizationsView.tsx', text: 'Organizzazioni' }],
    },
    {
      id: 'organizations.standards',
      requires: ['signed-in', 'organization', 'owner-or-admin'],
      refs: [{ file: 'src/components/Dashboard/organizations/OrganizationStandardsSection.tsx', text: 'Standard progetto' }, { file: 'src/components/Dashboard/organizations/OrganizationStandardsSection.tsx', text: 'Salva standard' }, { file: 'src/components/Dashboard/organizations/OrganizationsView.tsx', text: 'Organizzazioni' }],
    },
    {
      id: 'organizations.profile',
      requires: ['signed-in', 'organization'],
      refs: [{ file: 'src/components/Dashboard/organizations/OrganizationProfileCard.tsx', text: 'Profilo' }, { file: 'src/components/Dashboard/organizations/OrganizationProfileCard.tsx', text: 'Modifica' }, { file: 'src/components/Dashboard/organizations/OrganizationsView.tsx', text: 'Organizzazioni' }],
    },
    {
      id: 'organizations.projects',
      requires: ['signed-in', 'organization'],
      refs: [{ file: 'src/components/Dashboard/organizations/OrganizationProjectsSection.tsx', text: 'Progetti' }, { file: 'src/components/Dashboard/organizations/OrganizationsView.tsx', text: 'Organizzazioni' }],
    },
    {
      id: 'organizations.templates',
      requires: ['signed-in', 'organization', 'owner-or-admin'],
      refs: [{ file: 'src/components/Dashboard/organizations/OrganizationStandardsSection.tsx', text: 'Modello predefinito per i nuovi progetti' }, { file: 'src/components/Dashboard/organizations/OrganizationsView.tsx', text: 'Organizzazioni' }],
    },
    {
      id: 'organizations.copy-library',
      requires: ['signed-in', 'organization', 'owner-or-admin'],
      refs: [{ file: 'src/components/Dashboard/organizations/OrganizationsView.tsx', text: 'Organizzazioni' }, { file: 'src/components/Dashboard/organizations/OrganizationProjectsSection.tsx', text: 'Progetti' }, { file: 'src/components/Dashboard/organizations/organizationProjectActions.ts', text: 'Copia libreria' }],
    },
    {
      id: 'organizations.move-project',
      requires: ['signed-in', 'organization', 'project-owner'],
      refs: [{ file: 'src/components/Dashboard/organizations/OrganizationsView.tsx', text: 'Organizzazioni' }, { file: 'src/components/Dashboard/organizations/OrganizationProjectsSection.tsx', text: 'Progetti' }, { file: 'src/components/Dashboard/organizations/organizationProjectActions.ts', text: 'Sposta…' }],
    },
    {
      id: 'organizations.share-project',
      requires: ['signed-in', 'organization'],
      refs: [{ file: 'src/components/Dashboard/organizations/OrganizationsView.tsx', text: 'Organizzazioni' }, { file: 'src/components/Dashboard/organizations/OrganizationProjectsSection.tsx', text: 'Progetti' }, { file: 'src/components/Dashboard/organizations/organizationProjectActions.ts', text: 'Condivisione' }],
    },
    {
      id: 'organizations.delete-cloud-project',
      requires: ['signed-in', 'organization'],
      refs: [{ file: 'src/components/Dashboard/organizations/OrganizationsView.tsx', text: 'Organizzazioni' }, { file: 'src/components/Dashboard/organizations/OrganizationProjectsSection.tsx', text: 'Progetti' }, { file: 'src/components/Dashboard/organizations/organizationProjectActions.ts', text: 'Elimina cloud' }],
    },
    {
      id: 'organizations.member-role',
      requires: ['signed-in', 'organization', 'owner-or-admin'],
      refs: [{ file: 'src/components/Dashboard/organizations/OrganizationsView.tsx', text: 'Organizzazioni' }, { file: 'src/components/Dashboard/organizations/OrganizationMembersSection.tsx', text: 'Membri' }, { file: 'src/components/Dashboard/organizations/OrganizationMembersSection.tsx', text: 'Rimuovi' }],
    },
    {
      id: 'organizations.cable-standards',
      requires: ['signed-in', 'organization', 'owner-or-admin'],
      refs: [{ file: 'src/components/Dashboard/organizations/OrganizationsView.tsx', text: 'Organizzazioni' }, { file: 'src/components/Dashboard/organizations/OrganizationStandardsSection.tsx', text: 'Standard progetto' }, { file: 'src/components/Dashboard/organizations/standardsControls.ts', text: 'Numerazione cavi' }],
    },
    {
      id: 'organizations.delete',
      requires: ['signed-in', 'organization', 'owner-or-admin'],
      refs: [{ file: 'src/components/Dashboard/organizations/OrganizationsView.tsx', text: 'Organizzazioni' }, { file: 'src/components/Dashboard/organizations/OrganizationPage.tsx', text: 'Elimina organizzazione' }],
    },
  ],
};

export default map;

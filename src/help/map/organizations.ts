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
  ],
};

export default map;
